/*
 * Mirrors the game's colliders and bodies into a Bullet world. Registration only makes records and
 * sets dirty_; the next sync builds shapes, attaches them and assembles dynamic bodies. Solid
 * convex colliders of a dynamic body become parts of one compound, while the others get a
 * collision object of their own. Sync must run before Simulate, which steps Bullet and writes the
 * results back to the transforms. The records cache what was last exchanged, so that later changes
 * by game code stand out.
 */
#include "engine/physics/BulletScene.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "platform/Log.h"

namespace hadal {
namespace {

// Compares the origins and the three basis rows. The tolerance absorbs the rounding of the matrix
// products in ChildrenMoved, which would otherwise rebuild a body that merely travels.
bool SameTransform(const btTransform& a, const btTransform& b) {
  constexpr float kTolerance = 1e-5f;
  if ((a.getOrigin() - b.getOrigin()).length2() > kTolerance * kTolerance) return false;
  for (int i = 0; i < 3; ++i)
    if ((a.getBasis()[i] - b.getBasis()[i]).length2() > kTolerance * kTolerance) return false;
  return true;
}

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, several
// megabytes written through at start-up. The sub meets a handful of colliders at a time; past
// the pools Bullet takes more from the heap, so small pools cost nothing in a crowded moment.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

}  // namespace

// Decides which pairs of Bullet objects the broadphase hands to the narrow phase. It replaces
// Bullet's group/mask test, which leaves out kinematic-against-static pairs; the submarine's
// hull strikes are exactly such pairs.
class BulletScene::PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const BulletScene& scene) : scene_(scene) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const Side a = SideOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = SideOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.moves && !b.moves) return false;
    // The null test matters: two colliders without a body both have a null owner and must still be
    // able to meet.
    if (a.owner && a.owner == b.owner) return false;
    // A dynamic body passes with layer -1, because its parts may differ; PairAllowed compares the
    // layers of the individual colliders.
    if (a.layer >= 0 && b.layer >= 0 && !scene_.settings_.LayersCollide(a.layer, b.layer))
      return false;
    return true;
  }

 private:
  struct Side {
    bool moves = false;
    const Body* owner = nullptr;
    int layer = -1;  // -1: a dynamic body, whose parts may sit on several layers
  };
  // The user index says which record type the user pointer holds, so it has to be checked before
  // the cast.
  static Side SideOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kColliderObjectTag) {
      const auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
      return {r->moves(), r->owner, r->layer};
    }
    if (o->getUserIndex() == kBodyObjectTag)
      return {true, static_cast<const BodyRecord*>(o->getUserPointer())->body, -1};
    return {};
  }
  const BulletScene& scene_;
};

BulletScene::BulletScene(PhysicsSettings settings, ILog* log)
    : settings_(settings),
      log_(log),
      config_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      filter_(std::make_unique<PairFilter>(*this)) {
  world_->setGravity(ToBt(settings_.gravity));
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // Static colliders sleep; the sync updates their bounds itself when game code moves them.
  world_->setForceUpdateAllAabbs(false);
}

BulletScene::~BulletScene() {
  // The world does not own its objects: take them out before the records delete them.
  for (auto& [id, r] : byId_) Detach(*r);
  // Detaching a part has already dropped its body's rigid, so many pointers may be null by now.
  for (auto& [b, r] : bodies_)
    if (r->rigid) world_->removeRigidBody(r->rigid.get());
}

// ---- Registration ------------------------------------------------------------------------------

void BulletScene::AddCollider(Collider& collider) {
  // Adding a collider twice keeps the first record and its id.
  if (colliders_.contains(&collider)) return;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &collider;
  r->id = nextId_++;
  byId_[r->id] = r.get();
  ordered_.push_back(r.get());
  colliders_[&collider] = std::move(r);
  dirty_ = true;
}

// The order matters: Bullet lets go of the object first, then the raw pointers in byId_ and
// ordered_ go, and only then is the record freed.
void BulletScene::RemoveCollider(Collider& collider) {
  auto it = colliders_.find(&collider);
  if (it == colliders_.end()) return;
  Detach(*it->second);
  byId_.erase(it->second->id);
  std::erase(ordered_, it->second.get());
  colliders_.erase(it);
  // The list holds raw pointers, one of which may be the freed record. The dirty flag makes the
  // next sync or query fill it again.
  querySync_.clear();
  dirty_ = true;
}

void BulletScene::AddBody(Body& body) {
  if (bodies_.contains(&body)) return;
  auto r = std::make_unique<BodyRecord>();
  r->body = &body;
  bodies_[&body] = std::move(r);
  dirty_ = true;
}

void BulletScene::RemoveBody(Body& body) {
  auto it = bodies_.find(&body);
  if (it == bodies_.end()) return;
  // Covers the body's separately attached colliders as well as its compound parts, since all of
  // them hold the owner pointer. The next full sync attaches them again without this body.
  for (auto& [id, r] : byId_)
    if (r->owner == &body) {
      Detach(*r);
      r->owner = nullptr;
    }
  if (it->second->rigid) world_->removeRigidBody(it->second->rigid.get());
  bodies_.erase(it);
  querySync_.clear();
  dirty_ = true;
}

ColliderRecord* BulletScene::Find(const Collider& collider) const {
  auto it = colliders_.find(&collider);
  return it == colliders_.end() ? nullptr : it->second.get();
}

ColliderRecord* BulletScene::FindById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

// Finds the collider behind a Bullet object. For a compound, childIndex picks the part; an index
// outside the list, such as -1, falls back to the first part.
ColliderRecord* BulletScene::RecordOf(const btCollisionObject* o, int childIndex) const {
  if (!o) return nullptr;
  if (o->getUserIndex() == kColliderObjectTag)
    return static_cast<ColliderRecord*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyObjectTag) return nullptr;
  const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
  if (b->children.empty()) return nullptr;
  const bool valid = childIndex >= 0 && childIndex < static_cast<int>(b->children.size());
  return b->children[valid ? childIndex : 0];
}

// A collider with its own object has its pose there. A compound part has none, so its pose is the
// body's pose times the stored child pose; a collider that is in neither yields identity.
btTransform BulletScene::ShapeTransform(const ColliderRecord& r) const {
  if (r.object) return r.object->getWorldTransform();
  if (r.body && r.body->rigid && r.childIndex >= 0)
    return r.body->rigid->getWorldTransform() * r.body->childPoses[r.childIndex];
  return btTransform::getIdentity();
}

// Applies the tests of PairFilter to two colliders, but with the current layer of each, so it also
// tells the parts of a compound apart.
bool BulletScene::PairAllowed(const ColliderRecord& a, const ColliderRecord& b) const {
  if (&a == &b) return false;
  if (!a.moves() && !b.moves()) return false;
  if (a.owner && a.owner == b.owner) return false;
  return settings_.LayersCollide(a.collider->object().layer(), b.collider->object().layer());
}

// ---- Sync --------------------------------------------------------------------------------------

BulletScene::Pose BulletScene::ReadPose(const Collider& c) {
  const Transform& t = c.object().transform();
  return {t.position(), t.lossyScale(), t.rotation()};
}

btTransform BulletScene::ShapePose(const ColliderRecord& r, const Pose& p) const {
  const Vec3 local = r.shape ? r.shape->localOrigin() : Vec3{};
  // Terrain ignores the object's rotation altogether. A character turns its centre offset but
  // keeps the shape upright. Other kinds turn both.
  switch (r.collider->kind()) {
    case ColliderKind::Terrain:
      return ToBt(p.position + local, Quat{});
    case ColliderKind::Character:
      return ToBt(p.position + p.rotation * local, Quat{});
    default:
      return ToBt(p.position + p.rotation * local, p.rotation);
  }
}

// A body that is attached but not registered counts as none, so Attach can look up any owner
// returned here.
Body* BulletScene::ResolveOwner(const Collider& c) const {
  Body* b = c.attachedBody();
  return b && bodies_.contains(b) ? b : nullptr;
}

// Characters come first, since they move with or without a body. Under a dynamic body only solid
// convex shapes join the compound; a trigger or a concave mesh becomes a separate moving object
// that follows its transform.
ColliderMotion BulletScene::MotionOf(const ColliderRecord& r, const Body* owner) const {
  if (r.collider->kind() == ColliderKind::Character) return ColliderMotion::Moving;
  if (!owner || owner->motion == BodyMotion::Static) return ColliderMotion::Still;
  if (owner->motion == BodyMotion::Kinematic) return ColliderMotion::Moving;
  const bool solidConvex = !r.isTrigger() && r.shape && r.shape->convex();
  return solidConvex ? ColliderMotion::DynamicChild : ColliderMotion::Moving;
}

void BulletScene::Sync() {
  // A body's motion is a plain field: a change moves its colliders between still, moving and
  // compound parts, which only the full walk sorts out.
  for (const auto& [b, r] : bodies_)
    if (r->motion != b->motion) dirty_ = true;
  if (dirty_) {
    SyncAll();
    return;
  }
  querySync_.clear();
  for (ColliderRecord* r : ordered_) {
    if (Unchanged(*r)) {
      r->hot = false;  // what SyncRecord finds for a collider that did not move
    } else {
      SyncRecord(*r);
    }
    // These are the colliders that SyncForQuery refreshes between steps: the moving ones, and
    // still ones that game code moved since the last step.
    if (r->object && (r->moves() || r->hot)) querySync_.push_back(r);
  }
  // Bodies come after the colliders, because attaching or detaching a part changes the children
  // list and marks the body dirty.
  for (auto& [b, r] : bodies_) SyncBody(*r);
}

void BulletScene::SyncAll() {
  querySync_.clear();
  for (ColliderRecord* r : ordered_) SyncRecord(*r);
  for (auto& [b, r] : bodies_) {
    // Stored so that Sync stops seeing a motion change.
    r->motion = b->motion;
    SyncBody(*r);
  }
  for (ColliderRecord* r : ordered_)
    if (r->object && (r->moves() || r->hot)) querySync_.push_back(r);
  dirty_ = false;
}

// Everything SyncRecord reads besides the registrations (which set dirty_) and the owner's
// motion (checked in Sync): the transform through its change count, the layer, the trigger
// flag and the shape's fields. An owner can only change through a registration or a new
// parent, and a new parent counts as a change of the transform.
bool BulletScene::Unchanged(const ColliderRecord& r) const {
  // A collider without a shape or without a place in the world takes the long way through
  // SyncRecord.
  if (!r.shape || (!r.object && !r.body)) return false;
  const Collider& c = *r.collider;
  const Transform& t = c.object().transform();
  return t.worldChanges() == r.poseChanges && c.object().layer() == r.layer &&
         c.isTrigger == r.attachedAsTrigger && r.shape->Matches(c, t.lossyScale());
}

// Brings poses up to date for a query without the cost of a full sync. Pending registrations force
// SyncAll; otherwise only the listed colliders are read, and still colliders at rest wait for the
// next Sync.
void BulletScene::SyncForQuery() {
  if (dirty_) {
    SyncAll();
    return;
  }
  // WritePose needs an object, which every record had when it entered the list.
  for (ColliderRecord* r : querySync_)
    if (r->shape) WritePose(*r, ReadPose(*r->collider));
}

void BulletScene::SyncPose(ColliderRecord& r, bool force) {
  if (r.object && r.shape) WritePose(r, ReadPose(*r.collider), force);
}

// Brings one collider up to date: the shape first, then the way it is attached, then its layer and
// pose. The shape must come first because MotionOf asks whether it is convex.
void BulletScene::SyncRecord(ColliderRecord& r) {
  const Pose pose = ReadPose(*r.collider);
  // Remembered so that Unchanged can skip this collider until its transform changes again.
  r.poseChanges = r.collider->object().transform().worldChanges();
  bool rebuilt = false;
  if (!r.shape || !r.shape->Matches(*r.collider, pose.scale)) rebuilt = RebuildShape(r, pose.scale);
  if (!r.shape) return;

  Body* owner = ResolveOwner(*r.collider);
  const ColliderMotion motion = MotionOf(r, owner);
  const bool detached = !r.object && !r.body;
  // Owner, motion and trigger flag decide what Attach creates, so a change in any of them means
  // attaching afresh. Attach reads layer and pose itself, which is why nothing more is done here.
  if (rebuilt || detached || owner != r.owner || motion != r.motion ||
      r.isTrigger() != r.attachedAsTrigger) {
    Detach(r);
    r.owner = owner;
    r.motion = motion;
    Attach(r);
    return;
  }
  if (!r.object) return;  // a dynamic body's part: the body follows its own transform
  const int layer = r.collider->object().layer();
  if (layer != r.layer) {
    // Re-adding drops the pairs the old layer allowed and asks the filter again.
    world_->removeCollisionObject(r.object.get());
    r.layer = layer;
    world_->addCollisionObject(r.object.get(), -1, -1);
  }
  // Must be worked out before WritePose overwrites the stored pose.
  const bool moved = pose.position != r.position || pose.rotation != r.rotation;
  WritePose(r, pose);
  r.hot = !r.moves() && moved;
}

// Returns true when a build was tried, even if it failed and left no shape. The key of failed data
// is kept, so the same bad data is neither built nor logged again at each sync; changed fields or
// a new scale allow another try.
bool BulletScene::RebuildShape(ColliderRecord& r, Vec3 scale) {
  const ColliderShape::Key key = ColliderShape::KeyOf(*r.collider, scale);
  if (r.failed && key == r.failedKey) return false;  // still the data that failed
  // Bullet's object or compound points at the old shape, so it must leave the world before the
  // shape is freed.
  Detach(r);
  r.shape.reset();
  try {
    r.shape = std::make_unique<ColliderShape>(*r.collider, scale);
    r.failed = false;
  } catch (const std::exception& e) {
    r.failed = true;
    r.failedKey = key;
    if (log_)
      log_->Write(LogLevel::Error, r.collider->type().name() + " on \"" +
                                       r.collider->object().path() + "\": " + e.what() +
                                       "; it takes no part in physics");
  }
  return true;
}

// Does nothing when the stored pose already matches, which spares the bounds update; force writes
// regardless.
void BulletScene::WritePose(ColliderRecord& r, const Pose& pose, bool force) {
  const bool same =
      pose.position == r.position && pose.rotation == r.rotation && pose.scale == r.scale;
  if (same && !force) return;
  r.position = pose.position;
  r.rotation = pose.rotation;
  r.scale = pose.scale;
  r.object->setWorldTransform(ShapePose(r, pose));
  // The world does not refresh the bounds of sleeping objects, so without this a moved still
  // collider would be looked for in its old place.
  world_->updateSingleAabb(r.object.get());
}

// Takes a collider out of Bullet but keeps its record and shape. Both branches tolerate a collider
// that is not attached, so repeated calls do no harm.
void BulletScene::Detach(ColliderRecord& r) {
  if (r.object) {
    world_->removeCollisionObject(r.object.get());
    r.object.reset();
  }
  if (r.body) {
    BodyRecord& b = *r.body;
    std::erase(b.children, &r);
    // The compound still points at this part's shape: take the body out until it is rebuilt.
    if (b.rigid) {
      world_->removeRigidBody(b.rigid.get());
      b.rigid.reset();
    }
    // The remaining parts keep their old childIndex until RebuildBody numbers them again.
    b.dirty = true;
    r.body = nullptr;
    r.childIndex = -1;
  }
}

void BulletScene::Attach(ColliderRecord& r) {
  if (!r.shape) return;
  r.layer = r.collider->object().layer();
  r.attachedAsTrigger = r.isTrigger();
  // A compound part gets no object of its own. It only joins the children list here, and SyncBody
  // builds the rigid body after the collider walk.
  if (r.motion == ColliderMotion::DynamicChild) {
    BodyRecord& b = *bodies_.at(r.owner);
    r.body = &b;
    b.children.push_back(&r);
    b.dirty = true;
    return;
  }
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(&r.shape->shape());
  int flags =
      r.moves() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  // Contacts are still found for a trigger, but they push nothing.
  if (r.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o->setCollisionFlags(flags);
  // Moving colliders are kept awake so that Bullet keeps their bounds current; still ones sleep
  // and rely on WritePose.
  o->forceActivationState(r.moves() ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // The pointer and tag are how SideOf and RecordOf get back to this record.
  o->setUserPointer(&r);
  o->setUserIndex(kColliderObjectTag);
  const Pose pose = ReadPose(*r.collider);
  r.position = pose.position;
  r.rotation = pose.rotation;
  r.scale = pose.scale;
  // Set before the object joins the world, which works out its first bounds from this pose.
  o->setWorldTransform(ShapePose(r, pose));
  r.object = std::move(o);
  // All bits are set in group and mask, since PairFilter makes the decision.
  world_->addCollisionObject(r.object.get(), -1, -1);
}

// ---- Dynamic bodies ----------------------------------------------------------------------------

void BulletScene::SyncBody(BodyRecord& b) {
  // A body that has just stopped being dynamic needs no clean-up here, because detaching its parts
  // has already removed the rigid.
  if (b.body->motion != BodyMotion::Dynamic) return;  // its colliders carry themselves
  // A new mass needs a new inertia, and a moved part a new compound, so both lead to a rebuild.
  // With b.rigid present and the record not dirty, childPoses matches children entry for entry, as
  // ChildrenMoved requires.
  if (!b.dirty && b.rigid && (ChildrenMoved(b) || b.mass != b.body->mass)) b.dirty = true;
  if (b.dirty) {
    RebuildBody(b);
  } else if (b.rigid) {
    PushBodyState(b, false);
  }
}

// Compares each part's pose relative to the body with the one built into the compound. If the body
// goes from x = 0 to 5 and its part from 1 to 6, the offset stays 1 and nothing is rebuilt; a part
// that goes to 7 gives 2 and counts as moved.
bool BulletScene::ChildrenMoved(const BodyRecord& b) const {
  const Transform& t = b.body->object().transform();
  const btTransform inverse = ToBt(t.position(), t.rotation()).inverse();
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    const ColliderRecord& c = *b.children[i];
    if (!SameTransform(inverse * ShapePose(c, ReadPose(*c.collider)), b.childPoses[i])) return true;
  }
  return false;
}

void BulletScene::RebuildBody(BodyRecord& b) {
  // The rigid leaves the world and is freed before the compound it points to.
  if (b.rigid) world_->removeRigidBody(b.rigid.get());
  b.rigid.reset();
  b.compound.reset();
  b.childPoses.clear();
  b.dirty = false;
  // Without solid convex parts there is no rigid body, and Simulate leaves the object's transform
  // alone.
  if (b.children.empty()) return;

  Body& body = *b.body;
  const Transform& t = body.object().transform();
  const btTransform bodyPose = ToBt(t.position(), t.rotation());
  const btTransform inverse = bodyPose.inverse();
  b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
  for (std::size_t i = 0; i < b.children.size(); ++i) {
    ColliderRecord& c = *b.children[i];
    // Follows the order of addChildShape, so the child index that Bullet reports finds the right
    // record in RecordOf.
    c.childIndex = static_cast<int>(i);
    b.childPoses.push_back(inverse * ShapePose(c, ReadPose(*c.collider)));
    b.compound->addChildShape(b.childPoses.back(), &c.shape->shape());
  }
  // The body turns about its object's origin, which stands in for the centre of mass.
  b.mass = body.mass;
  // Bullet treats a mass of 0 as immovable, hence the floor. b.mass keeps the raw value: with a
  // mass of 0 the rigid gets 0.0001, yet the comparison in SyncBody still sees 0 against 0 and
  // does not rebuild.
  const float mass = std::max(body.mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  b.compound->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), inertia);
  info.m_startWorldTransform = bodyPose;
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserPointer(&b);
  b.rigid->setUserIndex(kBodyObjectTag);
  // Kept awake, so that a body at rest still reacts when game code changes its velocity or
  // gravity.
  b.rigid->forceActivationState(DISABLE_DEACTIVATION);
  world_->addRigidBody(b.rigid.get(), -1, -1);
  // Comes after addRigidBody, which gives the rigid the world's gravity and would overwrite the
  // body's own choice. Pushing everything also carries the velocities over to the new rigid.
  PushBodyState(b, true);
}

// Passes on only the pose and velocities that differ from those last exchanged, so what game code
// wrote wins and Bullet's own state is otherwise left untouched.
void BulletScene::PushBodyState(BodyRecord& b, bool everything) {
  Body& body = *b.body;
  btRigidBody& rigid = *b.rigid;
  const Transform& t = body.object().transform();
  if (everything || t.position() != b.position || t.rotation() != b.rotation) {
    const btTransform pose = ToBt(t.position(), t.rotation());
    rigid.setWorldTransform(pose);
    // Bullet keeps a second pose for interpolation, which would otherwise still hold the place
    // before the jump.
    rigid.setInterpolationWorldTransform(pose);
    b.position = t.position();
    b.rotation = t.rotation();
  }
  if (everything || body.velocity != b.velocity) {
    rigid.setLinearVelocity(ToBt(body.velocity));
    b.velocity = body.velocity;
  }
  if (everything || body.angularVelocity != b.angularVelocity) {
    rigid.setAngularVelocity(ToBt(body.angularVelocity));
    b.angularVelocity = body.angularVelocity;
  }
  // Gravity and the settings below have no stored copy to compare with, so they are written each
  // time.
  rigid.setGravity(body.useGravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));
  rigid.setAngularFactor(body.freezeRotation ? 0.0f : 1.0f);
  rigid.setDamping(Clamp01(body.linearDamping), Clamp01(body.angularDamping));
}

void BulletScene::WriteBack(BodyRecord& b) {
  Body& body = *b.body;
  Transform& t = body.object().transform();
  const btTransform& pose = b.rigid->getWorldTransform();
  t.setPosition(FromBt(pose.getOrigin()));
  t.setRotation(FromBt(pose.getRotation()));
  // Read back from the transform, not taken from Bullet, because setting a world pose may round
  // it. Storing Bullet's value could make PushBodyState mistake that rounding for a change by game
  // code.
  b.position = t.position();
  b.rotation = t.rotation();
  body.velocity = FromBt(b.rigid->getLinearVelocity());
  body.angularVelocity = FromBt(b.rigid->getAngularVelocity());
  b.velocity = body.velocity;
  b.angularVelocity = body.angularVelocity;
}

void BulletScene::Simulate(float dt) {
  // No sub-steps: the world's fixed step is the one step Bullet takes.
  world_->stepSimulation(dt, 0, dt);
  // Writing back straight after the step gives the contact reports and game code the new poses.
  for (auto& [body, b] : bodies_)
    if (b->rigid) WriteBack(*b);
}

}  // namespace hadal
