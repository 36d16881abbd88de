#include "engine/render/FramePlan.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/CameraMath.h"
#include "engine/render/MeshGenerator.h"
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

// The outside world and the cabin share one scene far apart, and each camera sees only a
// little of it: a mesh whose bounding sphere lies wholly outside the camera's view (beyond its
// far plane, behind it, off to a side) cannot show, so its pass leaves it out. On a software
// rasterizer every vertex handed over costs, even in a draw that lights no pixel.
bool InView(const Frustum& frustum, const MeshRenderer& m) {
  const Transform& t = m.object().transform();
  const Vec3 s = t.lossyScale();
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (const Terrain* terrain =
          std::string_view(m.mesh) == "terrain" ? m.object().GetComponent<Terrain>() : nullptr) {
    const Vec3 half = terrain->size * 0.5f;
    const float radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z) * scale;
    return frustum.MaySee(ToGlm(t.TransformPoint(half)), radius);
  }
  const float radius = MeshGenerator::BoundingRadius(m.mesh);
  if (radius <= 0) return true;  // a terrain mesh without its terrain: nothing to judge by
  return frustum.MaySee(ToGlm(t.position()), radius * scale);
}

// What the camera sees, with the shape of the picture it draws.
Frustum ViewOf(const Camera& camera, Vec2 screen) {
  float aspect = screen.x / std::max(screen.y, 1.0f);
  if (const RenderTexture* target = camera.targetTexture.get())
    aspect = static_cast<float>(std::max(target->width, 1)) /
             static_cast<float>(std::max(target->height, 1));
  return Frustum(ProjectionMatrix(camera, aspect) * ViewMatrix(camera.transform()));
}

}  // namespace

FramePlan PlanFrame(const World& world, Vec2 screen) {
  UiLayoutCache once;
  return PlanFrame(world, screen, once);
}

FramePlan PlanFrame(const World& world, Vec2 screen, UiLayoutCache& ui) {
  FramePlan plan;
  // The world keeps these lists as components are enabled and disabled, so a frame touches
  // only what draws, however many objects the scene holds.
  std::vector<Camera*> cameras = world.Enabled<Camera>();
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (a->rendersToScreen() != b->rendersToScreen()) return !a->rendersToScreen();
    return a->depth < b->depth;
  });
  plan.lights = world.Enabled<Light>();
  plan.ui = ui.Get(world, screen);

  const std::vector<MeshRenderer*>& meshes = world.Enabled<MeshRenderer>();
  std::vector<ParticleEmitter*> emitters;
  for (ParticleEmitter* e : world.Enabled<ParticleEmitter>())
    if (e->particleCount() > 0) emitters.push_back(e);

  for (Camera* c : cameras) {
    CameraPass pass;
    pass.camera = c;
    pass.target = c->targetTexture.get();
    const Frustum view = ViewOf(*c, screen);
    for (MeshRenderer* m : meshes)
      if (SeesLayer(*c, m->object().layer()) && InView(view, *m)) pass.meshes.push_back(m);
    for (ParticleEmitter* e : emitters)
      if (SeesLayer(*c, e->object().layer())) pass.emitters.push_back(e);
    for (const UiCanvasLayout& l : *plan.ui)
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
  for (const UiCanvasLayout& l : *plan.ui)
    if (!l.canvas->isWorldSpace()) CountCanvas(l, report);
  ++report.frame;
}

}  // namespace hadal
