/*
 * Each maker generates one GL name and pairs it with the matching delete call and the context
 * token, so the context must be current when it is called.
 */
#include "engine/render/GlObject.h"

namespace hadal {

GlObject MakeTexture(const GlContextToken& t) {
  GLuint n = 0;
  glGenTextures(1, &n);
  // The lambda captures nothing, which lets it convert to the plain function pointer GlObject
  // stores.
  return GlObject(
      n, [](GLuint x) { glDeleteTextures(1, &x); }, t);
}

GlObject MakeBuffer(const GlContextToken& t) {
  GLuint n = 0;
  glGenBuffers(1, &n);
  return GlObject(
      n, [](GLuint x) { glDeleteBuffers(1, &x); }, t);
}

GlObject MakeVertexArray(const GlContextToken& t) {
  GLuint n = 0;
  glGenVertexArrays(1, &n);
  return GlObject(
      n, [](GLuint x) { glDeleteVertexArrays(1, &x); }, t);
}

GlObject MakeFramebuffer(const GlContextToken& t) {
  GLuint n = 0;
  glGenFramebuffers(1, &n);
  return GlObject(
      n, [](GLuint x) { glDeleteFramebuffers(1, &x); }, t);
}

GlObject MakeRenderbuffer(const GlContextToken& t) {
  GLuint n = 0;
  glGenRenderbuffers(1, &n);
  return GlObject(
      n, [](GLuint x) { glDeleteRenderbuffers(1, &x); }, t);
}

}  // namespace hadal
