/*
 * Keeps frames cheap by only marking the report stale, then plans on the first request and reuses
 * that result until the next frame. Copies are watched through weak pointers, so counting them
 * does not keep them alive.
 */
#include "engine/render/NullRenderer.h"

#include <algorithm>

#include "engine/render/FramePlan.h"
#include "platform/World.h"

namespace hadal {

void NullRenderer::Render(World& world) {
  world_ = &world;
  ++frames_;
  planned_ = false;
}

FrameReport NullRenderer::lastFrame() const {
  // Before the first Render there is no world, and the default report is returned.
  if (!planned_ && world_) {
    CountFrame(PlanFrame(*world_, screen_), report_);
    report_.frame = frames_;
    planned_ = true;
    ++plans_;
  }
  return report_;
}

Texture NullRenderer::CopyToTexture(RenderTexture& source) {
  auto d = std::make_shared<TextureData>();
  d->kind = TextureKind::Copy;
  d->serial = NextTextureSerial();
  d->width = source.width;
  d->height = source.height;
  d->name = "copy " + std::to_string(++copied_) + " of " + source.object().path();
  // Dropping dead entries at each copy stops the list from growing over a long run.
  std::erase_if(copies_, [](const std::weak_ptr<TextureData>& w) { return w.expired(); });
  copies_.push_back(d);
  return Texture::Wrap(std::move(d));
}

int NullRenderer::liveCopies() const {
  return static_cast<int>(
      std::count_if(copies_.begin(), copies_.end(), [](const auto& w) { return !w.expired(); }));
}

}  // namespace hadal
