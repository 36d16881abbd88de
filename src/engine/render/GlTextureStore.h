// Texture handles to device textures. Asset textures are read once by name (built-in patterns
// first, then assets/textures/NAME.png) and shared while any handle needs them; pictures made
// from pixels are uploaded again when their pixels change; a render texture's target is made
// on first use and follows its size; copies of targets are made on the device. Each device
// object hangs on its handle, so it goes when the last handle does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/GlTarget.h"
#include "engine/render/GlTexture.h"
#include "platform/render/RenderTexture.h"

namespace hadal {

class ILog;
class RenderHeadStart;

class GlTextureStore {
 public:
  // Built-in pictures come from `headStart` when there is one (painted while the window opened),
  // else they are painted when first needed.
  GlTextureStore(GlContextToken context, std::string assetDir, ILog* log,
                 RenderHeadStart* headStart = nullptr);

  // The device texture to sample for a handle; white for an empty handle.
  GLuint Resolve(const Texture& t);
  GLuint white() const { return white_->name(); }
  GLuint dot() const { return dot_->name(); }
  // The target a camera renders into for this render texture.
  GlTarget& TargetOf(const RenderTexture& rt);
  // A new RGBA8 texture without mipmaps holding the target's content, copied on the device.
  Texture Copy(const RenderTexture& rt);
  int copiesMade() const { return copies_; }
  int liveCopies() const;

 private:
  std::shared_ptr<GlTexture> LoadAsset(const std::string& name);
  std::optional<struct Image8> Builtin(const std::string& name);
  std::shared_ptr<GlTexture> MakeFrom(const struct Image8& image, bool mipmaps);

  GlContextToken context_;
  std::string assetDir_;
  ILog* log_;
  RenderHeadStart* headStart_;
  std::shared_ptr<GlTexture> white_, dot_, missing_;
  std::map<std::string, std::weak_ptr<GlTexture>> byName_;
  std::set<std::string> reported_;
  std::vector<std::weak_ptr<TextureData>> copyHandles_;
  int copies_ = 0;
};

}  // namespace hadal
