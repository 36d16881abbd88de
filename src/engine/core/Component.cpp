/*
 * Ties a component's enabled flag to its enable and disable callbacks, starts its routines, and
 * reads and writes its fields as Values through the type's field table. Callbacks run inside the
 * World's Guard, while an exception kept in a routine's promise goes to World::ReportError.
 */
#include "platform/Component.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace hadal {

Component::~Component() = default;

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}
Services& Component::services() const {
  return object_->world().services();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool e) {
  if (enabled_ == e) return;
  // The flag changes before the callbacks run, so they see the new state.
  enabled_ = e;
  // Before creation, after destruction or under an inactive object only the flag changes; no
  // callback runs from here.
  if (!created_ || destroyed_ || !object_->activeInHierarchy()) return;
  if (e && !enableNotified_) {
    world().NoteEnabled(*this);
    world().Guard(*this, "enable", [this] { OnEnable(); });
  } else if (!e && enableNotified_) {
    world().NoteDisabled(*this);
    world().Guard(*this, "disable", [this] { OnDisable(); });
  }
}

void Component::StartRoutine(Routine routine) {
  if (routine.done() || destroyed_) return;
  routine.handle().promise().world = &world();
  // The first stretch runs inside this call, so the promise needs its world beforehand. A routine
  // that ends or fails here never enters routines_.
  routine.handle().resume();
  if (auto error = routine.handle().promise().error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      world().ReportError(this, "routine", e.what());
    }
    return;
  }
  if (routine.done()) return;
  routines_.push_back(std::move(routine));
  world().NoteRoutine(*this);
}

Value ComponentType::get(const void* p) const {
  Value::Object o;
  for (const auto& f : members_.fields)
    o.emplace_back(f.name, f.type->get(f.access(const_cast<void*>(p))));
  return o;
}

void ComponentType::set(void* p, const Value& v, FieldContext& ctx) const {
  if (!v.isObject()) WrongKind("an object", v);
  // Only the members named in v are written, in their order there; other fields keep their values.
  for (const auto& [k, e] : v.asObject()) {
    const FieldInfo* f = members_.field(k);
    if (!f) throw FieldError(name_ + " has no field \"" + k + "\"");
    try {
      f->type->set(f->access(p), e, ctx);
    } catch (const FieldError& err) {
      // The key goes in front of the inner message, so nested errors read from the outside in.
      throw FieldError("field \"" + k + "\": " + err.what());
    }
  }
}

Cursor ComponentType::step(void* p, std::string_view s) const {
  if (const FieldInfo* f = members_.field(s)) return {f->access(p), f->type};
  return TypeDesc::step(p, s);
}

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so types can be added during static initialisation.
  static ComponentRegistry r;
  return r;
}

void ComponentRegistry::add(std::unique_ptr<ComponentType> type) {
  types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name() == name) return t.get();
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  for (const auto& t : types_)
    if (t->typeIndex() == type) return t.get();
  return nullptr;
}

}  // namespace hadal
