// A mesh on the device: vertex array, vertex buffer and index buffer. Attribute locations are
// fixed for every shader: 0 position, 1 normal, 2 texture coordinates, 3 colour. A dynamic mesh
// takes new vertices every frame (the UI and the particles).
#pragma once

#include "engine/render/GlObject.h"
#include "engine/render/MeshData.h"

namespace hadal {

class GlMesh {
 public:
  GlMesh(const MeshData& data, const GlContextToken& context, bool dynamic = false);

  // Replaces the content (dynamic meshes).
  void Upload(const MeshData& data);
  void Draw() const;
  GLsizei indexCount() const { return count_; }
  // Draws `count` indices from `first` (the UI draws a batch in runs of one texture each).
  void DrawRange(GLsizei first, GLsizei count) const;

 private:
  GlObject vao_, vbo_, ibo_;
  GLsizei count_ = 0;
  bool dynamic_ = false;
};

}  // namespace hadal
