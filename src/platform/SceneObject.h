// Scene objects: name, tag, layer, active flag, parent and children, a transform, and the
// components attached to them. The world owns every object; references between them are Ref<T>,
// which read as empty once their target is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace hadal {

class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void setLayer(int layer);
  // The path from the root through the parents' names: "Cabin/Panel/XText".
  std::string path() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Reparents; keepWorldPose keeps the world position, rotation and scale.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);
  // A descendant by relative path ("Panel/XText"), or nullptr.
  SceneObject* FindChild(std::string_view relativePath) const;

  Component& AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T& AddComponent() {
    return static_cast<T&>(AddComponent(std::make_unique<T>()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Finds by class or by interface (ISaveObject, ImportantObjectClass), skipping destroyed ones.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->destroyed())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  bool persistent() const;
  bool destroyed() const { return destroyed_; }
  std::weak_ptr<const void> lifeToken() const { return life_; }

 private:
  friend class World;
  friend std::pair<std::uint64_t, std::uint64_t> SceneOrderOf(const Component& c);
  void UpdateActiveInHierarchy(bool parentActive);

  World* world_;
  std::uint64_t order_ = 0;  // when it was made, for lists kept in scene order
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  bool staged_ = false;  // built by a loader, callbacks not yet run
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const char> life_ = std::make_shared<const char>('o');
};

// A reference to a scene object or to a component, set in scene data by the object's path.
// It reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) { reset(target); }  // NOLINT: a reference is made from a pointer
  Ref& operator=(T* target) {
    reset(target);
    return *this;
  }
  void reset(T* target = nullptr) {
    target_ = target;
    life_ = target ? target->lifeToken() : std::weak_ptr<const void>();
  }
  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

// Steps from an object into "active", "name", "tag", "layer", "transform" or a component type.
const TypeDesc& SceneObjectDesc();

template <class T>
struct Describe<Ref<T>> : TypeDesc {
  std::string name() const override {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return "reference to an object";
    } else {
      return std::string("reference to ") + T::kTypeName;
    }
  }
  static SceneObject* ObjectOf(T* t) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return t;
    } else {
      return &t->object();
    }
  }
  Value get(const void* p) const override {
    T* t = static_cast<const Ref<T>*>(p)->get();
    return t ? Value(ObjectOf(t)->path()) : Value();
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    auto* ref = static_cast<Ref<T>*>(p);
    if (v.isNull() || (v.isString() && v.asString().empty())) {
      ref->reset();
      return;
    }
    if (!v.isString()) WrongKind("an object path", v);
    const std::string path = v.asString();
    ctx.resolveObject(path, [ref, path](SceneObject& o) {
      if constexpr (std::is_same_v<T, SceneObject>) {
        ref->reset(&o);
      } else {
        T* c = o.GetComponent<T>();
        if (!c) throw FieldError("\"" + path + "\" has no " + T::kTypeName);
        ref->reset(c);
      }
    });
  }
  Cursor step(void* p, std::string_view s) const override {
    T* t = static_cast<Ref<T>*>(p)->get();
    if (!t) throw FieldError("the reference is empty");
    if constexpr (std::is_same_v<T, SceneObject>) {
      return SceneObjectDesc().step(t, s);
    } else {
      Component* c = t;
      return c->type().step(c, s);
    }
  }
};

// A template (a scene-object tree in assets/templates/) named in scene data.
struct TemplateRef {
  std::string name;
};

template <>
struct Describe<TemplateRef> : TypeDesc {
  std::string name() const override { return "template"; }
  Value get(const void* p) const override { return static_cast<const TemplateRef*>(p)->name; }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!v.isString()) WrongKind("a template name", v);
    if (!ctx.templateExists(v.asString()))
      throw FieldError("no template named \"" + v.asString() + "\"");
    static_cast<TemplateRef*>(p)->name = v.asString();
  }
};

}  // namespace hadal
