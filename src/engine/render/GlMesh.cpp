/*
 * Vertices and indices are copied into two buffers whose layout one vertex array remembers, so
 * drawing needs only that array bound. The constructor records the layout once, and Upload can
 * then replace the contents without repeating it.
 */
#include "engine/render/GlMesh.h"

#include <cstddef>

namespace hadal {

GlMesh::GlMesh(const MeshData& data, const GlContextToken& context, bool dynamic)
    : vao_(MakeVertexArray(context)),
      vbo_(MakeBuffer(context)),
      ibo_(MakeBuffer(context)),
      dynamic_(dynamic) {
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, color)));
  Upload(data);
  // Unbinding keeps a later index buffer binding from changing this vertex array.
  glBindVertexArray(0);
}

// The vertex array is bound first because the index buffer binding belongs to it; otherwise
// another mesh's could be overwritten. The array stays bound afterwards.
void GlMesh::Upload(const MeshData& data) {
  const GLenum usage = dynamic_ ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  glBindVertexArray(vao_.get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), usage);
  count_ = static_cast<GLsizei>(data.indices.size());
}

void GlMesh::Draw() const {
  DrawRange(0, count_);
}

// `first` counts indices, while GL wants bytes: index 6 starts at byte 24. An empty range makes no
// GL call.
void GlMesh::DrawRange(GLsizei first, GLsizei count) const {
  if (count <= 0) return;
  glBindVertexArray(vao_.get());
  glDrawElements(
      GL_TRIANGLES, count, GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
}

}  // namespace hadal
