// Small helpers for the submarine's tests: reaching a component's declared fields (private ones
// included) by name, and finding components in a test scene.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal::test {

// The field `name` as declared by the component's type; throws when it is not declared with
// exactly that C++ type, so a test cannot silently read the wrong thing.
template <class T>
T& DeclaredField(Component& c, std::string_view name) {
  const FieldInfo* f = c.type().members().field(name);
  if (!f) throw std::logic_error(c.type().name() + " declares no field " + std::string(name));
  if (f->type != &TypeOf<T>())
    throw std::logic_error(c.type().name() + "." + std::string(name) + " is a " + f->type->name());
  return *static_cast<T*>(f->access(static_cast<Component*>(&c)));
}

template <class T>
T& Get(TestEngine& t, std::string_view object) {
  SceneObject* o = t.world().FindIncludingInactive(object);
  if (!o) throw std::logic_error("no object " + std::string(object));
  T* c = o->GetComponent<T>();
  if (!c) throw std::logic_error(std::string(object) + " has no " + T::kTypeName);
  return *c;
}

// The names of a component type's declared fields, in declared order.
inline std::vector<std::string> DeclaredFieldNames(const ComponentType& type) {
  std::vector<std::string> names;
  for (const auto& f : type.members().fields) names.push_back(f.name);
  return names;
}

// One row of a declared-fields table: a component type and its field names in declared order.
struct FieldsCase {
  const char* type;
  std::vector<std::string> fields;
  friend void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.type; }
};

inline void ExpectDeclaredInOrder(const FieldsCase& c) {
  const ComponentType* type = ComponentRegistry::Instance().find(c.type);
  ASSERT_NE(type, nullptr) << c.type << " is not registered";
  EXPECT_EQ(DeclaredFieldNames(*type), c.fields);
}

}  // namespace hadal::test
