// The base of every collider: a shape on a scene object, solid or a trigger volume, on the
// object's physics layer. It joins the physics service while it is enabled on an active object
// and leaves it when switched off, deactivated or destroyed; a collider that is not in the
// service neither reports nor is hit.
//
// A collider belongs to the Body on its own object or on the nearest ancestor, if any; that
// body's object is what queries and reports name as the hit object.
#pragma once

#include "platform/SceneObject.h"

namespace hadal {

class Body;

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Terrain, Character };

class Collider : public Component {
  HADAL_COMPONENT(Collider)
 public:
  bool isTrigger = false;
  Vec3 center{};  // the shape's offset in the object's own frame

  virtual ColliderKind kind() const = 0;

  // The enabled Body on this object or the nearest ancestor, or nullptr.
  Body* attachedBody() const;
  // The object queries report: the attached body's object, else this collider's own.
  SceneObject& hitObject() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Declare(Declaration<Collider>& d) {
    DeclareEnabled(d);
    d.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
  }

 protected:
  // "enabled" as a field, so that scene files and the console switch a volume off and on.
  template <class T>
  static void DeclareEnabled(Declaration<T>& d) {
    d.template property<bool>(
        "enabled", [](const T& c) { return c.enabled(); }, [](T& c, bool e) { c.setEnabled(e); });
  }

 private:
  bool registered_ = false;
};

}  // namespace hadal
