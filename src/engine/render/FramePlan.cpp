#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"
#include "platform/render/Terrain.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextElement.h"

namespace hadal {

bool SeesLayer(const Camera& camera, int layer) {
  return layer >= 0 && layer < 32 &&
         ((static_cast<unsigned>(camera.cullingMask) >> static_cast<unsigned>(layer)) & 1u);
}

namespace {

bool ChangesPicture(const VhsEffect& v) {
  return v.noise != 0 || v.scanlines != 0 || v.bleed != 0 || v.roll != 0;
}

// The outside world and the cabin share one scene far apart, and each camera reaches only a
// little way: a mesh whose bounding sphere lies wholly beyond the camera's far plane cannot
// show, so its pass leaves it out (on a software rasterizer every vertex costs).
bool WithinReach(const Camera& camera, const MeshRenderer& m) {
  const Transform& t = m.object().transform();
  Vec3 centre = t.position();
  float radius;
  if (const Terrain* terrain = m.mesh == "terrain" ? m.object().GetComponent<Terrain>() : nullptr) {
    const Vec3 half = terrain->size * 0.5f;
    centre = t.TransformPoint(half);
    const Vec3 s = t.lossyScale();
    radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z) *
             std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  } else {
    // The generated meshes fit in a unit cube, the cylinder and capsule two tall, the plane
    // ten wide.
    const Vec3 s = t.lossyScale();
    const float extent = m.mesh == "plane" ? 5.0f : 1.0f;
    radius = 1.7321f * extent * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  }
  const float d = Distance(centre, camera.transform().position());
  return d - radius <= camera.farClipPlane;
}

}  // namespace

FramePlan PlanFrame(const World& world, Vec2 screen) {
  FramePlan plan;
  // The world keeps these lists as components are enabled and disabled, so a frame touches
  // only what draws, however many objects the scene holds.
  std::vector<Camera*> cameras = world.Enabled<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->rendersToScreen() != b->rendersToScreen()) return !a->rendersToScreen();
    return a->depth < b->depth;
  });
  plan.lights = world.Enabled<Light>();
  plan.ui = UiLayout::Build(world, screen);

  const std::vector<MeshRenderer*>& meshes = world.Enabled<MeshRenderer>();
  std::vector<ParticleEmitter*> emitters;
  for (ParticleEmitter* e : world.Enabled<ParticleEmitter>())
    if (e->particleCount() > 0) emitters.push_back(e);

  for (Camera* c : cameras) {
    CameraPass pass;
    pass.camera = c;
    pass.target = c->targetTexture.get();
    for (MeshRenderer* m : meshes)
      if (SeesLayer(*c, m->object().layer()) && WithinReach(*c, *m)) pass.meshes.push_back(m);
    for (ParticleEmitter* e : emitters)
      if (SeesLayer(*c, e->object().layer())) pass.emitters.push_back(e);
    for (const UiCanvasLayout& l : plan.ui)
      if (l.canvas->isWorldSpace() && SeesLayer(*c, l.canvas->object().layer()))
        pass.worldCanvases.push_back(&l);
    // An effect that would leave the picture as it is costs a whole-screen pass for nothing.
    if (ScreenSwirl* s = c->object().GetComponent<ScreenSwirl>();
        s && s->enabled() && s->angle != 0)
      pass.swirl = s;
    if (VhsEffect* v = c->object().GetComponent<VhsEffect>();
        v && v->enabled() && ChangesPicture(*v))
      pass.vhs = v;
    if (FilmLook* f = c->object().GetComponent<FilmLook>();
        f && f->enabled() && f->changesPicture())
      pass.film = f;
    plan.passes.push_back(std::move(pass));
  }
  return plan;
}

namespace {

void CountCanvas(const UiCanvasLayout& layout, FrameReport& report) {
  ++report.canvasesDrawn;
  for (const UiNode& n : layout.nodes) {
    if (n.alpha <= 0) continue;
    if (const TextElement* t = n.object->GetComponent<TextElement>();
        t && t->enabled() && !t->text.empty() && t->color.a > 0)
      ++report.textsDrawn;
    if (const Image* i = n.object->GetComponent<Image>(); i && i->enabled() && i->color.a > 0)
      ++report.imagesDrawn;
  }
}

}  // namespace

void CountFrame(const FramePlan& plan, FrameReport& report) {
  report.cameras.clear();
  report.meshesDrawn = report.particlesDrawn = report.canvasesDrawn = 0;
  report.textsDrawn = report.imagesDrawn = 0;
  report.lightsUsed = static_cast<int>(plan.lights.size());
  for (const CameraPass& p : plan.passes) {
    report.cameras.push_back(p.camera->object().path());
    report.meshesDrawn += static_cast<int>(p.meshes.size());
    for (const ParticleEmitter* e : p.emitters) report.particlesDrawn += e->particleCount();
    for (const UiCanvasLayout* l : p.worldCanvases) CountCanvas(*l, report);
  }
  for (const UiCanvasLayout& l : plan.ui)
    if (!l.canvas->isWorldSpace()) CountCanvas(l, report);
  ++report.frame;
}

}  // namespace hadal
