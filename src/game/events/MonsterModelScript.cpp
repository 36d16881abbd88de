/*
 * A single flag, amactive, drives the model: each physics step copies it to the renderers gathered
 * on the first frame, and each frame moves the object while it is set.
 */
#include "game/events/MonsterModelScript.h"

#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(MonsterModelScript);

void MonsterModelScript::Declare(Declaration<MonsterModelScript>& d) {
  d.field("MoveSpeed", &MonsterModelScript::MoveSpeed)
      .field("amactive", &MonsterModelScript::amactive)
      .field("MyRenderer", &MonsterModelScript::MyRenderer);
}

namespace {
// Goes down through all levels of children but leaves out o's own renderer, which OnFirstFrame
// fetches separately.
void CollectRenderers(const SceneObject& o, std::vector<Ref<MeshRenderer>>& out) {
  for (SceneObject* child : o.children()) {
    for (MeshRenderer* r : child->GetComponents<MeshRenderer>()) out.emplace_back(r);
    CollectRenderers(*child, out);
  }
}
}  // namespace

void MonsterModelScript::OnFirstFrame() {
  MyRenderer = object().GetComponent<MeshRenderer>();
  // The list is built once, so a piece attached later would not follow the flag.
  Pieces.clear();
  CollectRenderers(object(), Pieces);
}

void MonsterModelScript::OnFrame() {
  if (!amactive) return;
  Vec3 p = transform().position();
  p.x += world().time().deltaTime() * MoveSpeed;
  transform().setPosition(p);
}

void MonsterModelScript::OnPhysicsStep() {
  if (MyRenderer) MyRenderer->setEnabled(amactive);
  for (const auto& piece : Pieces)
    if (piece) piece->setEnabled(amactive);
}

}  // namespace hadal
