// Field declarations: each component and record declares its fields once, in declared order,
// and that one declaration drives the scene loader, the console's get/set/call and the save
// records. A TypeDesc knows how to turn one C++ type into a Value and back, and how to take
// one step of a console path into it ("xCoors", "text", "2").
//
//   struct SubData {
//     static constexpr const char* kTypeName = "SubController.SubData";
//     float MyPosX = 0;
//     static void Declare(Declaration<SubData>& d) { d.field("MyPosX", &SubData::MyPosX); }
//   };
#pragma once

#include <any>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/NumberText.h"
#include "platform/Value.h"

namespace hadal {

class SceneObject;
class Component;
class World;
class TypeDesc;

// Thrown by conversions; the message says what was wrong with the value.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A place inside a value that a console path has reached.
struct Cursor {
  void* ptr = nullptr;
  const TypeDesc* type = nullptr;
};

// What a conversion from a Value needs besides the value: how object paths resolve, and where
// warnings go (the serializer turns any warning into a failure, the scene loader into an error).
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // Resolves an object path and hands the object (never null) to `assign`, now or once every
  // object of the scene being loaded exists. `assign` may throw FieldError.
  virtual void resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) {
    (void)assign;
    throw FieldError("cannot resolve the reference \"" + path + "\" here");
  }
  // Whether a template of that name exists (scene loading checks template fields).
  virtual bool templateExists(const std::string& name) const {
    (void)name;
    return true;
  }
  void warn(std::string message) { warnings.push_back(std::move(message)); }
  std::vector<std::string> warnings;
};

class TypeDesc {
 public:
  virtual ~TypeDesc() = default;
  virtual std::string name() const = 0;
  virtual Value get(const void* p) const = 0;
  virtual void set(void* p, const Value& v, FieldContext& ctx) const = 0;
  virtual Cursor step(void* p, std::string_view s) const {
    (void)p;
    throw FieldError(name() + " has no member \"" + std::string(s) + "\"");
  }
};

template <class T>
struct Describe;  // specialised for every type a field may have

template <class T>
const TypeDesc& TypeOf() {
  static const Describe<T> desc;
  return desc;
}

[[noreturn]] inline void WrongKind(const std::string& expected, const Value& v) {
  throw FieldError("expected " + expected + ", got " + Value::KindName(v.kind()));
}

// ---- Scalars ----------------------------------------------------------------------------------

template <>
struct Describe<float> : TypeDesc {
  std::string name() const override { return "float"; }
  Value get(const void* p) const override {
    const float f = *static_cast<const float*>(p);
    if (!std::isfinite(f)) throw FieldError("a float that is not finite cannot be written");
    return FloatToDouble(f);
  }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (!v.isNumber()) WrongKind("a number", v);
    const double d = v.asDouble();
    if (std::fabs(d) > std::numeric_limits<float>::max()) throw FieldError("number out of range");
    *static_cast<float*>(p) = static_cast<float>(d);
  }
};

template <>
struct Describe<int> : TypeDesc {
  std::string name() const override { return "int"; }
  Value get(const void* p) const override { return *static_cast<const int*>(p); }
  void set(void* p, const Value& v, FieldContext&) const override {
    std::int64_t i = 0;
    if (v.isInt()) {
      i = v.asInt();
    } else if (v.isNumber() && v.asDouble() == std::floor(v.asDouble()) &&
               std::fabs(v.asDouble()) < 3e9) {
      i = static_cast<std::int64_t>(v.asDouble());
    } else {
      WrongKind("a whole number", v);
    }
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      throw FieldError("whole number out of range");
    *static_cast<int*>(p) = static_cast<int>(i);
  }
};

template <>
struct Describe<bool> : TypeDesc {
  std::string name() const override { return "bool"; }
  Value get(const void* p) const override { return *static_cast<const bool*>(p); }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (!v.isBool()) WrongKind("true or false", v);
    *static_cast<bool*>(p) = v.asBool();
  }
};

template <>
struct Describe<std::string> : TypeDesc {
  std::string name() const override { return "string"; }
  Value get(const void* p) const override { return *static_cast<const std::string*>(p); }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (!v.isString()) WrongKind("a string", v);
    *static_cast<std::string*>(p) = v.asString();
  }
};

// Fixed-size float tuples (vectors, colours) as JSON arrays of numbers.
template <class T, int N>
struct FloatTupleDesc : TypeDesc {
  Value get(const void* p) const override {
    const float* f = reinterpret_cast<const float*>(p);
    Value::Array a;
    for (int i = 0; i < N; ++i) a.emplace_back(FloatToDouble(f[i]));
    return a;
  }
  void set(void* p, const Value& v, FieldContext&) const override {
    if (!v.isArray() || static_cast<int>(v.asArray().size()) != N)
      throw FieldError("expected an array of " + std::to_string(N) + " numbers");
    float* f = reinterpret_cast<float*>(p);
    for (int i = 0; i < N; ++i) {
      if (!v.asArray()[i].isNumber()) WrongKind("a number", v.asArray()[i]);
      f[i] = static_cast<float>(v.asArray()[i].asDouble());
    }
  }
  Cursor step(void* p, std::string_view s) const override;
};

template <>
struct Describe<Vec2> : FloatTupleDesc<Vec2, 2> {
  std::string name() const override { return "Vec2"; }
};
template <>
struct Describe<Vec3> : FloatTupleDesc<Vec3, 3> {
  std::string name() const override { return "Vec3"; }
};
template <>
struct Describe<Quat> : FloatTupleDesc<Quat, 4> {
  std::string name() const override { return "Quat"; }
};

// Colours accept [r, g, b] or [r, g, b, a].
template <>
struct Describe<Color> : FloatTupleDesc<Color, 4> {
  std::string name() const override { return "Color"; }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (v.isArray() && v.asArray().size() == 3) {
      Value::Array a = v.asArray();
      a.emplace_back(1.0);
      FloatTupleDesc::set(p, Value(a), ctx);
      return;
    }
    FloatTupleDesc::set(p, v, ctx);
  }
};

template <class T, int N>
Cursor FloatTupleDesc<T, N>::step(void* p, std::string_view s) const {
  static const char* names = N == 4 && std::is_same_v<T, Color> ? "rgba" : "xyzw";
  for (int i = 0; i < N; ++i)
    if (s.size() == 1 && s[0] == names[i])
      return {reinterpret_cast<float*>(p) + i, &TypeOf<float>()};
  return TypeDesc::step(p, s);
}

// ---- Containers -------------------------------------------------------------------------------

inline std::size_t ParseIndex(std::string_view s, std::size_t size) {
  std::size_t i = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), i);
  if (ec != std::errc() || end != s.data() + s.size())
    throw FieldError("\"" + std::string(s) + "\" is not an index");
  if (i >= size)
    throw FieldError("index " + std::string(s) + " is out of range (size " + std::to_string(size) +
                     ")");
  return i;
}

template <class T>
struct Describe<std::vector<T>> : TypeDesc {
  std::string name() const override { return "array of " + TypeOf<T>().name(); }
  Value get(const void* p) const override {
    Value::Array a;
    if constexpr (std::is_same_v<T, bool>) {
      for (bool b : *static_cast<const std::vector<bool>*>(p)) a.emplace_back(b);
    } else {
      for (const T& e : *static_cast<const std::vector<T>*>(p)) a.push_back(TypeOf<T>().get(&e));
    }
    return a;
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!v.isArray()) WrongKind("an array", v);
    auto& vec = *static_cast<std::vector<T>*>(p);
    vec.clear();
    vec.resize(v.asArray().size());
    for (std::size_t i = 0; i < vec.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        TypeOf<bool>().set(&b, v.asArray()[i], ctx);
        vec[i] = b;
      } else {
        TypeOf<T>().set(&vec[i], v.asArray()[i], ctx);
      }
    }
  }
  Cursor step(void* p, std::string_view s) const override {
    if constexpr (std::is_same_v<T, bool>) {
      return TypeDesc::step(p, s);  // vector<bool> has no addressable elements
    } else {
      auto& vec = *static_cast<std::vector<T>*>(p);
      return {&vec[ParseIndex(s, vec.size())], &TypeOf<T>()};
    }
  }
};

template <class T, std::size_t N>
struct Describe<std::array<T, N>> : TypeDesc {
  std::string name() const override {
    return "array of " + std::to_string(N) + " " + TypeOf<T>().name();
  }
  Value get(const void* p) const override {
    Value::Array a;
    for (const T& e : *static_cast<const std::array<T, N>*>(p)) a.push_back(TypeOf<T>().get(&e));
    return a;
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!v.isArray() || v.asArray().size() != N)
      throw FieldError("expected an array of " + std::to_string(N) + " elements");
    auto& arr = *static_cast<std::array<T, N>*>(p);
    for (std::size_t i = 0; i < N; ++i) TypeOf<T>().set(&arr[i], v.asArray()[i], ctx);
  }
  Cursor step(void* p, std::string_view s) const override {
    auto& arr = *static_cast<std::array<T, N>*>(p);
    return {&arr[ParseIndex(s, N)], &TypeOf<T>()};
  }
};

template <class T>
struct Describe<std::map<std::string, T>> : TypeDesc {
  std::string name() const override { return "map of " + TypeOf<T>().name(); }
  Value get(const void* p) const override {
    Value::Object o;
    for (const auto& [k, e] : *static_cast<const std::map<std::string, T>*>(p))
      o.emplace_back(k, TypeOf<T>().get(&e));
    return o;
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!v.isObject()) WrongKind("an object", v);
    auto& m = *static_cast<std::map<std::string, T>*>(p);
    m.clear();
    for (const auto& [k, e] : v.asObject()) TypeOf<T>().set(&m[k], e, ctx);
  }
  Cursor step(void* p, std::string_view s) const override {
    auto& m = *static_cast<std::map<std::string, T>*>(p);
    auto it = m.find(std::string(s));
    if (it == m.end()) throw FieldError("no entry \"" + std::string(s) + "\"");
    return {&it->second, &TypeOf<T>()};
  }
};

// ---- Declarations ------------------------------------------------------------------------------

struct FieldInfo {
  std::string name;
  const TypeDesc* type = nullptr;
  std::function<void*(void* self)> access;  // the field's address inside `self`
  bool classWide = false;
};

struct OperationInfo {
  std::string name;
  std::size_t arity = 0;
  std::function<Value(void* self, const std::vector<Value>& args, FieldContext& ctx)> invoke;
};

// Everything a type declares about itself.
struct DeclaredMembers {
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<std::unique_ptr<TypeDesc>> owned;  // property descriptors

  const FieldInfo* field(std::string_view n) const {
    for (const auto& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
  const OperationInfo* operation(std::string_view n) const {
    for (const auto& o : operations)
      if (o.name == n) return &o;
    return nullptr;
  }
};

// A field that is reached through a getter and a setter (a UI group's alpha, an object's
// active flag) rather than by address.
template <class T, class V>
struct PropertyDesc : TypeDesc {
  std::function<V(const T&)> getter;
  std::function<void(T&, V)> setter;
  std::string name() const override { return TypeOf<V>().name(); }
  Value get(const void* p) const override {
    const V v = getter(*static_cast<const T*>(p));
    return TypeOf<V>().get(&v);
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!setter) throw FieldError("this value is read-only");
    V tmp{};
    TypeOf<V>().set(&tmp, v, ctx);
    setter(*static_cast<T*>(p), tmp);
  }
};

// Turns the untyped `self` of a declaration into the declaring type. Components are always
// handed around as Component*, records as their own type.
template <class T>
T* SelfAs(void* self) {
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(static_cast<Component*>(self));
  } else {
    return static_cast<T*>(self);
  }
}

template <class T>
class Declaration {
 public:
  explicit Declaration(DeclaredMembers& out) : out_(out) {}

  template <class F, class C>
  Declaration& field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    out_.fields.push_back(
        {name, &TypeOf<F>(),
         [member](void* self) -> void* { return &(static_cast<C*>(SelfAs<T>(self))->*member); },
         false});
    return *this;
  }

  template <class F>
  Declaration& classField(const char* name, F* global) {
    out_.fields.push_back({name, &TypeOf<F>(), [global](void*) -> void* { return global; }, true});
    return *this;
  }

  template <class V>
  Declaration& property(const char* name, std::function<V(const T&)> getter,
                        std::function<void(T&, V)> setter = {}) {
    auto desc = std::make_unique<PropertyDesc<T, V>>();
    desc->getter = std::move(getter);
    desc->setter = std::move(setter);
    out_.fields.push_back(
        {name, desc.get(), [](void* self) -> void* { return SelfAs<T>(self); }, false});
    out_.owned.push_back(std::move(desc));
    return *this;
  }

  template <class R, class C, class... A>
  Declaration& operation(const char* name, R (C::*fn)(A...)) {
    return addOperation<R, C, A...>(name, fn);
  }
  // Read-only operations (a getter the game calls) are declared the same way.
  template <class R, class C, class... A>
  Declaration& operation(const char* name, R (C::*fn)(A...) const) {
    return addOperation<R, C, A...>(name, fn);
  }

  // Declares the fields and operations of a base class first (base fields come first in the
  // declared order, as they do in the class).
  template <class B>
  Declaration& base() {
    static_assert(std::is_base_of_v<B, T>);
    DeclaredMembers tmp;
    Declaration<B> d(tmp);
    B::Declare(d);
    for (auto& f : tmp.fields) {
      auto inner = f.access;
      if (!f.classWide) f.access = [inner](void* self) { return inner(AsBase<B>(self)); };
      out_.fields.push_back(std::move(f));
    }
    for (auto& o : tmp.operations) {
      auto inner = o.invoke;
      o.invoke = [inner](void* self, const std::vector<Value>& args, FieldContext& ctx) {
        return inner(AsBase<B>(self), args, ctx);
      };
      out_.operations.push_back(std::move(o));
    }
    for (auto& o : tmp.owned) out_.owned.push_back(std::move(o));
    return *this;
  }

 private:
  // The self pointer that B's own declaration expects.
  template <class B>
  static void* AsBase(void* self) {
    if constexpr (std::is_base_of_v<Component, B>) {
      return self;  // components stay Component*
    } else {
      return static_cast<B*>(SelfAs<T>(self));
    }
  }

  template <class R, class C, class... A, class Fn>
  Declaration& addOperation(const char* name, Fn fn) {
    static_assert(std::is_base_of_v<C, T>);
    out_.operations.push_back(
        {name, sizeof...(A), [fn](void* self, const std::vector<Value>& args, FieldContext& ctx) {
           return Invoke<R, A...>(static_cast<C*>(SelfAs<T>(self)), fn, args, ctx,
                                  std::index_sequence_for<A...>{});
         }});
    return *this;
  }

  template <class R, class... A, class C, class Fn, std::size_t... I>
  static Value Invoke(C* self, Fn fn, const std::vector<Value>& args, FieldContext& ctx,
                      std::index_sequence<I...>) {
    if (args.size() != sizeof...(A))
      throw FieldError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                       std::to_string(args.size()));
    std::tuple<std::decay_t<A>...> values;
    (TypeOf<std::decay_t<A>>().set(&std::get<I>(values), args[I], ctx), ...);
    if constexpr (std::is_void_v<R>) {
      (self->*fn)(std::get<I>(values)...);
      return Value();
    } else {
      const std::decay_t<R> result = (self->*fn)(std::get<I>(values)...);
      return TypeOf<std::decay_t<R>>().get(&result);
    }
  }

  DeclaredMembers& out_;
};

template <class T>
concept Declared = requires(Declaration<T>& d) {
  T::Declare(d);
};

template <class T>
std::string DeclaredName() {
  if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return "record";
  }
}

// Reads and writes a declared type as an object of its fields; unknown members and missing
// members are warnings.
template <class T>
class RecordDesc : public TypeDesc {
 public:
  RecordDesc() {
    Declaration<T> d(members_);
    T::Declare(d);
  }
  std::string name() const override { return DeclaredName<T>(); }
  Value get(const void* p) const override {
    Value::Object o;
    for (const auto& f : members_.fields)
      o.emplace_back(f.name, f.type->get(f.access(const_cast<void*>(p))));
    return o;
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    if (!v.isObject()) WrongKind("an object", v);
    for (const auto& [k, e] : v.asObject()) {
      if (k == "$type") continue;
      const FieldInfo* f = members_.field(k);
      if (!f) {
        ctx.warn(name() + " has no field \"" + k + "\"");
        continue;
      }
      try {
        f->type->set(f->access(p), e, ctx);
      } catch (const FieldError& err) {
        throw FieldError(name() + "." + k + ": " + err.what());
      }
    }
    for (const auto& f : members_.fields)
      if (!v.find(f.name)) ctx.warn(name() + "." + f.name + " is missing");
  }
  Cursor step(void* p, std::string_view s) const override {
    if (const FieldInfo* f = members_.field(s)) return {f->access(p), f->type};
    return TypeDesc::step(p, s);
  }
  const DeclaredMembers& members() const { return members_; }

 private:
  DeclaredMembers members_;
};

template <Declared T>
requires(!std::is_base_of_v<Component, T>) struct Describe<T> : RecordDesc<T> {
};

// ---- Records held as "any value" ----------------------------------------------------------------

// Save records travel as std::any; the registry knows each record type by name, so that a
// record written as its concrete type is read back as exactly that type.
class RecordRegistry {
 public:
  struct Entry {
    std::string name;
    const TypeDesc* desc;
    std::function<std::any(const Value&, FieldContext&)> make;
    std::function<const void*(const std::any&)> peek;
  };
  static RecordRegistry& Instance() {
    static RecordRegistry r;
    return r;
  }
  template <class T>
  void add() {
    Entry e{DeclaredName<T>(), &TypeOf<T>(),
            [](const Value& v, FieldContext& ctx) {
              T t{};
              TypeOf<T>().set(&t, v, ctx);
              return std::any(std::move(t));
            },
            [](const std::any& a) -> const void* { return std::any_cast<T>(&a); }};
    byType_.emplace(std::type_index(typeid(T)), entries_.size());
    entries_.push_back(std::move(e));
  }
  const Entry* find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : &entries_[it->second];
  }
  const Entry* find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::map<std::type_index, std::size_t> byType_;
};

template <>
struct Describe<std::any> : TypeDesc {
  std::string name() const override { return "any"; }
  Value get(const void* p) const override {
    const auto& a = *static_cast<const std::any*>(p);
    if (!a.has_value()) return Value();
    const auto* e = RecordRegistry::Instance().find(std::type_index(a.type()));
    if (!e)
      throw FieldError(std::string("a value of an unregistered type (") + a.type().name() +
                       ") cannot be written");
    Value v = e->desc->get(e->peek(a));
    v.asObject().insert(v.asObject().begin(), {"$type", e->name});
    return v;
  }
  void set(void* p, const Value& v, FieldContext& ctx) const override {
    auto& a = *static_cast<std::any*>(p);
    if (v.isNull()) {
      a.reset();
      return;
    }
    const Value* type = v.find("$type");
    if (!type || !type->isString()) throw FieldError("a record without its \"$type\"");
    const auto* e = RecordRegistry::Instance().find(type->asString());
    if (!e) throw FieldError("unknown record type \"" + type->asString() + "\"");
    a = e->make(v, ctx);
  }
  Cursor step(void* p, std::string_view s) const override {
    auto& a = *static_cast<std::any*>(p);
    const auto* e =
        a.has_value() ? RecordRegistry::Instance().find(std::type_index(a.type())) : nullptr;
    if (!e) return TypeDesc::step(p, s);
    return e->desc->step(const_cast<void*>(e->peek(a)), s);
  }
};

template <class T>
struct RecordRegistrar {
  RecordRegistrar() { RecordRegistry::Instance().add<T>(); }
};

#define HADAL_CONCAT_INNER(a, b) a##b
#define HADAL_CONCAT(a, b) HADAL_CONCAT_INNER(a, b)
// Registers a save record type (in one .cpp file), so that std::any can carry it to text.
#define HADAL_REGISTER_RECORD(T) \
  static const ::hadal::RecordRegistrar<T> HADAL_CONCAT(hadal_record_, __LINE__)

// Casts a record handed to LoadData to the expected type; any other type is an error.
template <class T>
const T& RecordCast(const std::any& a) {
  const T* t = std::any_cast<T>(&a);
  if (!t) throw std::runtime_error(DeclaredName<T>() + " expected, got a record of another type");
  return *t;
}

}  // namespace hadal
