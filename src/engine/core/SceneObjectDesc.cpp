// Console paths into scene objects and transforms: "active", "name", "tag", "layer",
// "transform.position", "transform.localEulerAngles", and the components by type name.
#include "platform/SceneObject.h"

namespace hadal {
namespace {

// Describes a transform to the console as named properties with getters and setters. forward,
// right and up are declared with a getter alone.
struct TransformDesc : TypeDesc {
  DeclaredMembers members;
  TransformDesc() {
    Declaration<Transform> d(members);
    d.property<Vec3>(
         "position", [](const Transform& t) { return t.position(); },
         [](Transform& t, Vec3 v) { t.setPosition(v); })
        .property<Vec3>(
            "localPosition", [](const Transform& t) { return t.localPosition(); },
            [](Transform& t, Vec3 v) { t.setLocalPosition(v); })
        .property<Vec3>(
            "eulerAngles", [](const Transform& t) { return t.eulerAngles(); },
            [](Transform& t, Vec3 v) { t.setEulerAngles(v); })
        .property<Vec3>(
            "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, Vec3 v) { t.setLocalEulerAngles(v); })
        .property<Quat>(
            "rotation", [](const Transform& t) { return t.rotation(); },
            [](Transform& t, Quat q) { t.setRotation(q); })
        .property<Vec3>(
            "localScale", [](const Transform& t) { return t.localScale(); },
            [](Transform& t, Vec3 v) { t.setLocalScale(v); })
        .property<Vec3>("forward", [](const Transform& t) { return t.forward(); })
        .property<Vec3>("right", [](const Transform& t) { return t.right(); })
        .property<Vec3>("up", [](const Transform& t) { return t.up(); });
  }
  std::string name() const override { return "transform"; }
  // Builds an object holding each declared property in declaration order. The const_cast is there
  // because access takes a non-const pointer; the value is only read through it.
  Value get(const void* p) const override {
    Value::Object o;
    for (const auto& f : members.fields)
      o.emplace_back(f.name, f.type->get(f.access(const_cast<void*>(p))));
    return o;
  }
  // A transform has no single value to assign, so writes have to name one of its parts.
  void set(void*, const Value&, FieldContext&) const override {
    throw FieldError("set a transform's parts, such as transform.position");
  }
  // Returns the member's address together with its type, so the caller can read it, write it or
  // step further into it. Names that are not declared go to the base class.
  Cursor step(void* p, std::string_view s) const override {
    if (const FieldInfo* f = members.field(s)) return {f->access(p), f->type};
    return TypeDesc::step(p, s);
  }
};

// Describes a scene object. It holds the transform's description as a member because the cursors
// it returns point to it.
struct ObjectDesc : TypeDesc {
  DeclaredMembers members;
  TransformDesc transform;
  ObjectDesc() {
    Declaration<SceneObject> d(members);
    d.property<bool>(
         "active", [](const SceneObject& o) { return o.activeSelf(); },
         [](SceneObject& o, bool a) { o.SetActive(a); })
        .property<bool>("activeInHierarchy",
                        [](const SceneObject& o) { return o.activeInHierarchy(); })
        .property<std::string>(
            "name", [](const SceneObject& o) { return o.name(); },
            [](SceneObject& o, std::string n) { o.setName(std::move(n)); })
        .property<std::string>(
            "tag", [](const SceneObject& o) { return o.tag(); },
            [](SceneObject& o, std::string t) { o.setTag(std::move(t)); })
        .property<int>(
            "layer", [](const SceneObject& o) { return o.layer(); },
            [](SceneObject& o, int l) {
              // Refused here as a FieldError, the kind of error field setters report, before
              // setLayer can throw std::out_of_range.
              if (l < 0 || l > 31) throw FieldError("a layer is 0-31");
              o.setLayer(l);
            })
        .property<std::string>("path", [](const SceneObject& o) { return o.path(); });
  }
  std::string name() const override { return "object"; }
  // Components appear as a list of type names, without their fields; those are read by stepping
  // into a component.
  Value get(const void* p) const override {
    const auto* o = static_cast<const SceneObject*>(p);
    Value::Object out;
    for (const auto& f : members.fields)
      out.emplace_back(f.name, f.type->get(f.access(const_cast<void*>(p))));
    Value::Array comps;
    for (const auto& c : o->components()) comps.emplace_back(c->type().name());
    out.emplace_back("components", comps);
    return out;
  }
  void set(void*, const Value&, FieldContext&) const override {
    throw FieldError("set an object's parts, such as active");
  }
  // Takes one part of a path. For "transform.position" this returns the transform with its
  // description, whose own step then takes "position". The order settles name clashes: "transform"
  // first, then declared members, then components, so a component type named like a member is not
  // reached.
  Cursor step(void* p, std::string_view s) const override {
    auto* o = static_cast<SceneObject*>(p);
    if (s == "transform") return {&o->transform(), &transform};
    if (const FieldInfo* f = members.field(s)) return {f->access(p), f->type};
    for (const auto& c : o->components())
      if (!c->destroyed() && c->type().name() == s) return {c.get(), &c->type()};
    // A base type name reaches the first component deriving from it.
    if (const ComponentType* t = ComponentRegistry::Instance().find(s))
      for (const auto& c : o->components())
        if (!c->destroyed() && t->matches(*c)) return {c.get(), &c->type()};
    // Unknown names throw, so a caller does not receive an empty cursor from here.
    throw FieldError("\"" + o->path() + "\" has no component or member \"" + std::string(s) + "\"");
  }
};

}  // namespace

// Built on the first call and shared afterwards, so pointers into it held by cursors stay valid
// for as long as the program runs normally.
const TypeDesc& SceneObjectDesc() {
  static const ObjectDesc desc;
  return desc;
}

}  // namespace hadal
