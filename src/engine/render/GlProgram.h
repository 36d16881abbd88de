// A linked shader program from two source files in assets/shaders/. The sources keep to the
// GLES 3.0 shading language; the version line is added here (330 core on the desktop), so the
// same files serve a GLES 3.0 or WebGL 2 port with "300 es" instead. Uniform locations are
// looked up once and kept.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/GlObject.h"

namespace hadal {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log and the file's name. `defines` go after
  // the version line ("#define LIGHT_COUNT 3\n") to make a variant of the same sources.
  GlProgram(const std::string& shaderDir, const std::string& vertexFile,
            const std::string& fragmentFile, const GlContextToken& context,
            const std::string& defines = "");

  // Compiles both sources with `defines` and throws as the constructor does, keeping nothing:
  // a start-up check of a variant that is built only when a frame first needs it.
  static void CheckCompiles(const std::string& shaderDir, const std::string& vertexFile,
                            const std::string& fragmentFile, const GlContextToken& context,
                            const std::string& defines = "");

  void Use() const { glUseProgram(program_.get()); }
  GLint Location(const char* name);
  void Set(const char* name, int v) { glUniform1i(Location(name), v); }
  void Set(const char* name, float v) { glUniform1f(Location(name), v); }
  void Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, &v[0]); }
  void Set(const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m[0][0]);
  }
  void Set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, &m[0][0]);
  }

 private:
  GlObject program_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace hadal
