// Components: the behaviour attached to scene objects. The world calls each one at fixed
// moments, in the game's own words: creation, enable, first frame, frame, physics step, end of
// frame, disable, destroy, and the physics reports (trigger entered, trigger stayed, collision).
//
// Every component type declares itself with HADAL_COMPONENT inside the class, a static
// Declare(Declaration<T>&) listing its fields and operations, and HADAL_REGISTER_COMPONENT in
// its .cpp file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Routine.h"

namespace hadal {

class SceneObject;
class Transform;
class World;
class Collider;
struct Services;
struct Collision;
class ComponentType;

class Component;
template <class T>
T* ComponentCast(Component* c);

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual const ComponentType& type() const = 0;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  Services& services() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool e);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return destroyed_; }

  // Starts a routine owned by this component; it runs at once up to its first wait.
  void StartRoutine(Routine routine);
  void StopAllRoutines() { routines_.clear(); }

  std::weak_ptr<const void> lifeToken() const { return life_; }

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnEndOfFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEntered(Collider& other) { (void)other; }
  virtual void OnTriggerStayed(Collider& other) { (void)other; }
  virtual void OnCollision(const Collision& hit) { (void)hit; }

  static void Declare(Declaration<Component>&) {}

 private:
  // What tests and the console count here they read through engine/core/ObjectDiagnostics.h.
  friend class ObjectDiagnostics;
  friend class World;
  friend class SceneObject;
  friend std::pair<std::uint64_t, std::uint64_t> SceneOrderOf(const Component& c);
  template <class T>
  friend T* ComponentCast(Component* c);
  SceneObject* object_ = nullptr;
  // Its own declared type, once it is on an object; null for a class made from a declared one
  // without a declaration of its own, whose type() is its base's.
  const ComponentType* exactType_ = nullptr;
  std::uint64_t order_ = 0;  // when it was added, for lists kept in scene order
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool destroyed_ = false;
  std::vector<Routine> routines_;
  std::shared_ptr<const char> life_ = std::make_shared<const char>('c');
};

// The steps a type has code for, so the world calls a type's frame, physics or end-of-frame
// step only when it has one (most components have none of the three).
enum StepBits : unsigned {
  kHasFrameStep = 1u << 0,
  kHasPhysicsStep = 1u << 1,
  kHasEndOfFrameStep = 1u << 2,
  kHasEveryStep = kHasFrameStep | kHasPhysicsStep | kHasEndOfFrameStep,
};

// Whether T (or a base between it and Component) has its own step: `&T::OnFrame` names the
// nearest declaration, which is Component's own only when nobody replaced it. A step declared
// out of reach (private or protected) or overloaded was declared again, so it counts as its own.
template <class T>
constexpr unsigned StepBitsOf() {
  using NoStep = void (Component::*)();
  unsigned bits = 0;
  if constexpr (requires { &T::OnFrame; }) {
    if (!std::is_same_v<decltype(&T::OnFrame), NoStep>) bits |= kHasFrameStep;
  } else {
    bits |= kHasFrameStep;
  }
  if constexpr (requires { &T::OnPhysicsStep; }) {
    if (!std::is_same_v<decltype(&T::OnPhysicsStep), NoStep>) bits |= kHasPhysicsStep;
  } else {
    bits |= kHasPhysicsStep;
  }
  if constexpr (requires { &T::OnEndOfFrame; }) {
    if (!std::is_same_v<decltype(&T::OnEndOfFrame), NoStep>) bits |= kHasEndOfFrameStep;
  } else {
    bits |= kHasEndOfFrameStep;
  }
  return bits;
}

// The declared face of one component type: its name, fields and operations, and a factory.
class ComponentType : public TypeDesc {
 public:
  ComponentType(std::string name, std::type_index type,
                std::function<std::unique_ptr<Component>()> create,
                std::function<bool(const Component&)> isA,
                std::function<void(DeclaredMembers&)> declare, unsigned steps = kHasEveryStep)
      : name_(std::move(name)),
        type_(type),
        create_(std::move(create)),
        isA_(std::move(isA)),
        steps_(steps) {
    declare(members_);
  }

  std::string name() const override { return name_; }
  Value get(const void* p) const override;
  void set(void* p, const Value& v, FieldContext& ctx) const override;
  Cursor step(void* p, std::string_view s) const override;

  std::type_index typeIndex() const { return type_; }
  std::unique_ptr<Component> create() const { return create_(); }
  // True when the component is of this type or of a type derived from it.
  bool matches(const Component& c) const { return isA_(c); }
  const DeclaredMembers& members() const { return members_; }
  // StepBits: which of the per-frame steps this type has code for.
  unsigned steps() const { return steps_; }
  // Whether a component whose most derived class is this type is a T (a class or an
  // interface). Worked out by one dynamic_cast per T and kept, so the look-ups by type that
  // run every frame compare a few pointers instead of walking the class tree. The world and
  // its components live on one thread.
  template <class T>
  bool IsA(const Component& c) const;

 private:
  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> create_;
  std::function<bool(const Component&)> isA_;
  DeclaredMembers members_;
  unsigned steps_;
  mutable std::vector<std::pair<const void*, bool>> kinds_;  // (a T's key, is a T)
};

// One address per class or interface, as the key of ComponentType::IsA's answers.
template <class T>
inline constexpr char kKindKey = 0;

template <class T>
bool ComponentType::IsA(const Component& c) const {
  const void* key = &kKindKey<std::remove_cv_t<T>>;
  for (const auto& [k, yes] : kinds_)
    if (k == key) return yes;
  const bool yes = dynamic_cast<const T*>(&c) != nullptr;
  kinds_.emplace_back(key, yes);
  return yes;
}

// dynamic_cast<T*>(c), answered from the component's type where it can be.
template <class T>
T* ComponentCast(Component* c) {
  if (const ComponentType* exact = c->exactType_) {
    if (!exact->IsA<T>(*c)) return nullptr;
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>) return static_cast<T*>(c);
  }
  return dynamic_cast<T*>(c);
}

class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();
  void add(std::unique_ptr<ComponentType> type);
  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

 private:
  std::vector<std::unique_ptr<ComponentType>> types_;
};

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType* type = [] {
    auto t = std::make_unique<ComponentType>(
        T::kTypeName, std::type_index(typeid(T)),
        []() -> std::unique_ptr<Component> {
          if constexpr (std::is_abstract_v<T>) {
            return nullptr;
          } else {
            return std::make_unique<T>();
          }
        },
        [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
        [](DeclaredMembers& m) {
          Declaration<T> d(m);
          T::Declare(d);
        },
        StepBitsOf<T>());
    const ComponentType* raw = t.get();
    ComponentRegistry::Instance().add(std::move(t));
    return raw;
  }();
  return *type;
}

#define HADAL_COMPONENT(T)                              \
 public:                                                \
  static constexpr const char* kTypeName = #T;          \
  const ::hadal::ComponentType& type() const override { \
    return ::hadal::ComponentTypeOf<T>();               \
  }                                                     \
                                                        \
 private:

// Registers the type at start-up so that scene files and the console know it by name.
#define HADAL_REGISTER_COMPONENT(T)                                               \
  static const ::hadal::ComponentType& HADAL_CONCAT(hadal_component_, __LINE__) = \
      ::hadal::ComponentTypeOf<T>()

}  // namespace hadal
