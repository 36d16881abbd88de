/*
 * Builds a linked GL program from a vertex and a fragment file, or throws with the driver's log.
 * The constructor and the compile check share one helper that assembles and compiles the text, so
 * both treat the same files and defines alike. Shader objects last only for the call that made
 * them, while the linked program and its cache of uniform locations stay with the object.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>

#include "engine/core/FileText.h"

namespace hadal {

namespace {

// The shaders are written in the GLES 3.0 subset; only the version line differs.
#ifdef __EMSCRIPTEN__
constexpr const char* kPrelude = "#version 300 es\n";
#else
constexpr const char* kPrelude = "#version 330 core\n";
#endif

std::string ReadSource(const std::string& path) {
  try {
    return ReadDataFile(path);
  } catch (const FileTextError& e) {
    throw std::runtime_error("shader " + path + " " + e.what());
  }
}

GlObject Compile(GLenum kind, const std::string& path, const std::string& defines,
                 const GlContextToken& context) {
  // GLSL wants the version line ahead of any other code, so the defines follow it and the file
  // must not carry its own.
  const std::string source = kPrelude + defines + ReadSource(path);
  // Owned before compiling, so the throw below still deletes the shader.
  GlObject shader(
      glCreateShader(kind), [](GLuint x) { glDeleteShader(x); }, context);
  const char* text = source.c_str();
  glShaderSource(shader.get(), 1, &text, nullptr);
  glCompileShader(shader.get());
  GLint ok = 0;
  glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader.get(), sizeof log, nullptr, log);
    throw std::runtime_error("shader " + path + " does not compile: " + log);
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& dir, const std::string& vertexFile,
                     const std::string& fragmentFile, const GlContextToken& context,
                     const std::string& defines) {
  const GlObject vs = Compile(GL_VERTEX_SHADER, dir + "/" + vertexFile, defines, context);
  const GlObject fs = Compile(GL_FRAGMENT_SHADER, dir + "/" + fragmentFile, defines, context);
  program_ = GlObject(
      glCreateProgram(), [](GLuint x) { glDeleteProgram(x); }, context);
  glAttachShader(program_.get(), vs.get());
  glAttachShader(program_.get(), fs.get());
  glLinkProgram(program_.get());
  GLint ok = 0;
  glGetProgramiv(program_.get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_.get(), sizeof log, nullptr, log);
    throw std::runtime_error("shaders " + vertexFile + " + " + fragmentFile +
                             " do not link: " + log);
  }
  // An attached shader is only marked for deletion; once detached, both are freed when vs and fs
  // go out of scope.
  glDetachShader(program_.get(), vs.get());
  glDetachShader(program_.get(), fs.get());
}

void GlProgram::CheckCompiles(const std::string& dir, const std::string& vertexFile,
                              const std::string& fragmentFile, const GlContextToken& context,
                              const std::string& defines) {
  // Nothing is linked, so a mismatch between the two stages does not show here.
  Compile(GL_VERTEX_SHADER, dir + "/" + vertexFile, defines, context);
  Compile(GL_FRAGMENT_SHADER, dir + "/" + fragmentFile, defines, context);
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(program_.get(), name);
  // A uniform the variant lacks is kept as -1, which glUniform calls ignore.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace hadal
