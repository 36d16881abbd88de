/*
 * Decides which components hear about the touches Bullet found, and what they are told. Deliver
 * has Collect boil the manifold points down to one touch per pair of colliders, then compares
 * those pairs with the ones kept in previous_ to tell a new touch from a lasting one. Since a
 * handler may switch colliders off while reports go out, the senders are given ids rather than
 * records, and SendTo looks them up afresh before it calls a component.
 */
#include "engine/physics/ContactReports.h"

#include <map>

#include "engine/core/WorldControl.h"
#include "engine/physics/BulletMath.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "platform/physics/Body.h"

namespace hadal {
namespace {

// Solid contacts count from a centimetre apart, as resting bodies hover about there; trigger
// volumes need a real overlap.
constexpr float kSolidReach = 0.01f;
constexpr float kTriggerReach = 0.0f;

// The objects whose components hear about a collider: its own, and its body's.
std::vector<SceneObject*> Listeners(const Collider& c) {
  std::vector<SceneObject*> out{&c.object()};
  // The body's object is added only if it differs from the collider's own; otherwise its
  // components would hear each report twice.
  if (const Body* b = c.attachedBody(); b && &b->object() != &c.object())
    out.push_back(&b->object());
  return out;
}

// Calls `send(component, otherCollider)` on every live component listening to `self`, as long
// as both colliders are still registered (a report may switch either of them off).
template <class F>
void SendTo(World& world, BulletScene& scene, std::uint64_t self, std::uint64_t other,
            const char* step, F&& send) {
  const ColliderRecord* s = scene.FindById(self);
  if (!s || !scene.FindById(other)) return;
  for (SceneObject* target : Listeners(*s->collider)) {
    std::vector<Component*> components;
    // Handlers run inside the next loop, so it walks a copy: adding a component there would
    // disturb iteration over the object's own list.
    for (const auto& c : target->components()) components.push_back(c.get());
    for (Component* c : components) {
      const ColliderRecord* o = scene.FindById(other);
      if (!o || !scene.FindById(self)) return;
      if (!c->isActiveAndEnabled()) continue;
      WorldControl(world).Guard(*c, step, [&] { send(*c, *o); });
    }
  }
}

void SendTriggerEntered(World& world, BulletScene& scene, std::uint64_t self, std::uint64_t other) {
  SendTo(world, scene, self, other, "trigger entered",
         [](Component& c, const ColliderRecord& o) { c.OnTriggerEntered(*o.collider); });
}

void SendTriggerStayed(World& world, BulletScene& scene, std::uint64_t self, std::uint64_t other) {
  SendTo(world, scene, self, other, "trigger stayed",
         [](Component& c, const ColliderRecord& o) { c.OnTriggerStayed(*o.collider); });
}

void SendCollision(World& world, BulletScene& scene, std::uint64_t self, std::uint64_t other,
                   const btVector3& point, const btVector3& normalTowardsSelf) {
  SendTo(world, scene, self, other, "collision", [&](Component& c, const ColliderRecord& o) {
    Collision hit;
    hit.collider = o.collider;
    hit.object = &o.collider->hitObject();
    hit.layer = o.collider->object().layer();
    hit.point = FromBt(point);
    hit.normal = FromBt(normalTowardsSelf);
    c.OnCollision(hit);
  });
}

}  // namespace

std::vector<ContactReports::Touch> ContactReports::Collect(BulletScene& scene) {
  // Being sorted by (lower id, higher id), the map also fixes the report order, whatever order
  // Bullet lists its manifolds in.
  std::map<Key, Touch> touches;
  btCollisionDispatcher& dispatcher = scene.dispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      // The contact's index picks the part of a dynamic body's compound, so two parts of one body
      // resting on the same floor make two pairs.
      ColliderRecord* a = scene.RecordOf(m->getBody0(), pt.m_index0);
      ColliderRecord* b = scene.RecordOf(m->getBody1(), pt.m_index1);
      if (!a || !b || !scene.PairAllowed(*a, *b)) continue;
      const bool trigger = a->isTrigger() || b->isTrigger();
      if (pt.getDistance() > (trigger ? kTriggerReach : kSolidReach)) continue;
      // The manifold's normal lies on its second object and points at the first.
      btVector3 normal = pt.m_normalWorldOnB;
      // With a = 7 and b = 3 the pair becomes (3, 7); the normal pointed at 7, so it is negated to
      // point at 3, as normalTowardsFirst requires.
      if (a->id > b->id) {
        std::swap(a, b);
        normal = -normal;
      }
      const Key key{a->id, b->id};
      const float depth = -pt.getDistance();
      auto [it, fresh] =
          touches.try_emplace(key, Touch{key, pt.getPositionWorldOnB(), normal, depth});
      // The deepest point speaks for the pair: distances of -0.01 and -0.03 give depths 0.01 and
      // 0.03, and the second replaces the first.
      if (!fresh && depth > it->second.depth)
        it->second = Touch{key, pt.getPositionWorldOnB(), normal, depth};
    }
  }
  std::vector<Touch> out;
  out.reserve(touches.size());
  for (auto& [key, t] : touches) out.push_back(t);
  return out;
}

void ContactReports::Deliver(World& world, BulletScene& scene) {
  const std::vector<Touch> touches = Collect(scene);
  std::set<Key> now;
  for (const Touch& t : touches) {
    now.insert(t.key);
    const ColliderRecord* a = scene.FindById(t.key.first);
    const ColliderRecord* b = scene.FindById(t.key.second);
    if (!a || !b) continue;  // switched off by an earlier report of this step
    const bool fresh = !previous_.contains(t.key);
    if (a->isTrigger() || b->isTrigger()) {
      if (fresh) {
        SendTriggerEntered(world, scene, t.key.first, t.key.second);
        SendTriggerEntered(world, scene, t.key.second, t.key.first);
      }
      SendTriggerStayed(world, scene, t.key.first, t.key.second);
      SendTriggerStayed(world, scene, t.key.second, t.key.first);
    } else if (fresh) {
      SendCollision(world, scene, t.key.first, t.key.second, t.point, t.normalTowardsFirst);
      SendCollision(world, scene, t.key.second, t.key.first, t.point, -t.normalTowardsFirst);
    }
  }
  // Replacing the whole set forgets pairs that have parted, so touching again in a later step
  // counts as new.
  previous_ = std::move(now);
}

}  // namespace hadal
