// What one frame draws, worked out the same way for every backend: the cameras in drawing
// order (render targets first, then the screen, each by depth) with what each one sees, the
// lights, and the UI layout. The null renderer stops here; the GL renderer draws it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Diagnostics.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutCache.h"
#include "platform/Renderer.h"
#include "platform/render/Camera.h"
#include "platform/render/FilmLook.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ScreenSwirl.h"
#include "platform/render/VhsEffect.h"

namespace hadal {

struct CameraPass {
  Camera* camera = nullptr;
  RenderTexture* target = nullptr;  // nullptr: the screen
  // On the camera's layers, and not wholly outside its view by their bounding spheres.
  std::vector<MeshRenderer*> meshes;
  std::vector<ParticleEmitter*> emitters;
  std::vector<const UiCanvasLayout*> worldCanvases;
  // Enabled effects on the camera's object that change the picture (a swirl of angle 0 or a
  // tape look of no strength is left out).
  ScreenSwirl* swirl = nullptr;
  VhsEffect* vhs = nullptr;
  FilmLook* film = nullptr;
  bool hasEffects() const { return swirl || vhs || film; }
};

struct FramePlan {
  std::vector<CameraPass> passes;
  std::vector<Light*> lights;
  // World canvases first, then screen canvases in order; shared with the cache it came from.
  std::shared_ptr<const std::vector<UiCanvasLayout>> ui;
};

// With the UI layout the cache keeps (a renderer's, from frame to frame)...
FramePlan PlanFrame(const World& world, Vec2 screenPixels, UiLayoutCache& ui);
// ...or with one built for this plan alone.
FramePlan PlanFrame(const World& world, Vec2 screenPixels);
// Counts what a plan draws, as FrameReport tells it.
void CountFrame(const FramePlan& plan, FrameReport& report);
bool SeesLayer(const Camera& camera, int layer);

}  // namespace hadal
