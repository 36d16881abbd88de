#include "engine/render/GlScreenCameras.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlTextureStore.h"

namespace hadal {

GlScreenCameras::GlScreenCameras(const GlContextToken& context, GlTextureStore& textures,
                                 GlMeshPass& meshes, GlEffectsPass& effects)
    : context_(context), textures_(textures), meshes_(meshes), effects_(effects) {}

int GlScreenCameras::ViewPixels(int screenPixels, float renderScale) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(screenPixels) * renderScale)));
}

GlTarget& GlScreenCameras::TargetOfSize(std::unique_ptr<GlTarget>& slot, int width, int height,
                                        GlTarget::Depth depth) {
  if (!slot) {
    slot = std::make_unique<GlTarget>(context_, width, height, depth);
  } else {
    slot->Resize(width, height);
  }
  return *slot;
}

void GlScreenCameras::DrawTarget(const CameraPass& pass, float time) {
  const GlSurface out = textures_.TargetOf(*pass.target).surface();
  if (!pass.hasEffects()) {
    meshes_.Draw(pass, out, true);
    return;
  }
  GlTarget& scratch = TargetOfSize(scratch_, out.width, out.height);
  meshes_.Draw(pass, scratch.surface(), true);
  effects_.Apply({pass.swirl, pass.vhs, pass.film}, scratch, out, time, meshes_.serial());
}

void GlScreenCameras::DrawScreen(const std::vector<const CameraPass*>& passes,
                                 const GlSurface& screen, float renderScale, float time) {
  if (passes.empty()) {  // no camera draws to the screen: a black frame under the UI
    screen.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const int width = ViewPixels(screen.width, renderScale);
  const int height = ViewPixels(screen.height, renderScale);
  // The cameras share one picture; where several carry the same kind of effect, the one drawn
  // last (the topmost) sets it for the whole picture.
  GlEffectsPass::Effects effects;
  for (const CameraPass* p : passes) {
    if (p->swirl) effects.swirl = p->swirl;
    if (p->vhs) effects.vhs = p->vhs;
    if (p->film) effects.film = p->film;
  }
  const bool scaled = width != screen.width || height != screen.height;
  bool first = true;
  if (!effects.any() && !scaled) {
    for (const CameraPass* p : passes) {
      meshes_.Draw(*p, screen, first);
      first = false;
    }
    return;
  }
  GlTarget& view = TargetOfSize(view_, width, height);
  for (const CameraPass* p : passes) {
    meshes_.Draw(*p, view.surface(), first);
    first = false;
  }
  if (!scaled) {
    effects_.Apply(effects, view, screen, time, meshes_.serial());
    return;
  }
  if (!effects.any()) {
    effects_.Upscale(view, screen, 0);
    return;
  }
  // The effects once for each picture pixel, then a plain copy of each into its block: a
  // quarter of the shading at half scale, and the same picture, since grain, dither cells and
  // scan lines follow the picture's pixels. The tape's colour offset, less than a picture
  // pixel, is left to the copy.
  GlTarget& finished = TargetOfSize(finished_, width, height, GlTarget::Depth::Without);
  effects_.Apply(effects, view, finished.surface(), time, meshes_.serial(), true);
  effects_.Upscale(finished, screen, effects.vhs ? effects.vhs->bleed : 0);
}

}  // namespace hadal
