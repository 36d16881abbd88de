// A render target: what a camera renders into instead of the screen. Its colour buffer is a
// texture that materials can show live ({"renderTexture": "Path"} in scene data), and
// CopyToTexture makes a new, independent texture of its current content on the device.
#pragma once

#include "platform/SceneObject.h"
#include "platform/render/Texture.h"

namespace hadal {

class RenderTexture : public Component {
  HADAL_COMPONENT(RenderTexture)
 public:
  RenderTexture();

  int width = 256;
  int height = 256;

  // The live colour buffer (the same handle for the component's whole life).
  const Texture& texture() const;
  // A new RGBA8 texture without mipmaps holding what the target shows now; nothing is read
  // back through the processor. Every call makes a new texture.
  Texture CopyToTexture();

  void OnCreate() override;

  static void Declare(Declaration<RenderTexture>& d) {
    auto size = [](int RenderTexture::*member) {
      return [member](RenderTexture& rt, int v) {
        if (v < 1 || v > 4096) throw FieldError("a render target is 1 to 4096 pixels a side");
        rt.*member = v;
      };
    };
    d.property<int>(
         "width", [](const RenderTexture& rt) { return rt.width; }, size(&RenderTexture::width))
        .property<int>(
            "height", [](const RenderTexture& rt) { return rt.height; },
            size(&RenderTexture::height));
  }

 private:
  Texture texture_;
};

}  // namespace hadal
