// The GL state and small conversions every pass of the frame shares: how a surface blends, and
// the define lines that make a variant of a shader.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/Gl.h"
#include "platform/Math.h"

namespace hadal {

class Material;

// How a material blends, as the GL state wants it.
enum class Blend { Opaque, Transparent, Additive };

Blend BlendOf(const Material* m);
void SetBlend(Blend b);

inline glm::vec3 Rgb(Color c) {
  return {c.r, c.g, c.b};
}

// Draws one triangle over the whole target with `texture` on unit 0, sampled with `filter`, and
// turns the depth test back on for the pass after: the copies and screen effects draw this way.
// `vao` is an empty vertex array; the vertex shader makes the corners from gl_VertexID.
void DrawWholeTarget(GLuint texture, GLint filter, GLuint vao);

// "#define NAME VALUE\n", for the variants a program is built in.
std::string ShaderDefine(const char* name, int value);

}  // namespace hadal
