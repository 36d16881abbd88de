/*
 * Turns parsed documents into staged objects in two passes. The first walks the document, creating
 * objects, setting their keys and component fields, and queuing each reference to another object
 * by path. The second, ResolveAll, binds those references once the whole document is built, so an
 * entry may refer to one further down. Build runs both passes for scenes and templates alike and
 * discards the created objects if either throws. During the walk label_, where_ and scopes_ hold
 * the current file, field and template copy; field setters come back through resolveObject, which
 * stores the last two with the reference.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>

#include "engine/core/WorldControl.h"

namespace hadal {
namespace {

// Depth grows by one for each level of children and also for each template expansion, so a
// template that contains itself ends in an error instead of endless recursion. A root starts at 0;
// depth 64 is accepted and 65 is refused.
constexpr int kMaxDepth = 64;

const char* const kObjectKeys[] = {"name",     "tag",      "layer",   "active",
                                   "position", "rotation", "scale",   "components",
                                   "children", "template", "override"};

bool IsObjectKey(const std::string& k) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys);
}

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

}  // namespace

SceneLoader::SceneLoader(World& world, SceneStore& store, std::string label)
    : world_(world), store_(store), label_(std::move(label)) {}

// References are resolved only after f has returned, because their targets may be created by any
// part of it.
template <class F>
void SceneLoader::Build(F&& f) {
  try {
    f();
    ResolveAll();
    // Warnings from component fields are thrown where the field is set, so what is left here comes
    // from other steps, such as assigning a reference.
    if (!warnings.empty()) throw SceneError(warnings.front());
  } catch (const std::exception& e) {
    // The list is cleared right after the discard so that no pointer to a discarded object stays
    // in it.
    WorldControl(world_).DiscardStaged(created_);
    created_.clear();
    const std::string msg = e.what();
    // rfind with position 0 tests for a prefix, so the label is not written twice. An error inside
    // a template starts with the template's label instead, and gets the outer one in front:
    // "main.json: lamp.json: ...".
    throw SceneError(msg.rfind(label_, 0) == 0 ? msg : label_ + ": " + msg);
  }
}

std::vector<SceneObject*> SceneLoader::BuildScene(const Value& doc) {
  std::vector<SceneObject*> roots;
  // Must be set before Build, since the references are looked up inside it. BuildTemplate leaves
  // it false, so a template's references may reach any object in the world.
  sceneSwitch_ = true;
  Build([&] {
    if (!doc.isObject()) throw SceneError(label_ + ": a scene is an object with \"objects\"");
    for (const auto& [k, v] : doc.asObject())
      if (k != "objects" && k != "comment") throw SceneError(label_ + ": unknown key " + Quote(k));
    const Value* objects = doc.find("objects");
    if (!objects || !objects->isArray())
      throw SceneError(label_ + ": \"objects\" must be an array");
    for (const Value& o : objects->asArray()) roots.push_back(&BuildObject(o, nullptr, "", 0));
  });
  return roots;
}

SceneObject& SceneLoader::BuildTemplate(const std::string& templateName, SceneObject* parent) {
  SceneObject* root = nullptr;
  Build([&] {
    // Wrapping the name in an entry sends the root through the same branch as a nested template,
    // with its existence check, label change and scope. The wrapper has no "name", so the root
    // keeps the one from its own document.
    Value wrapper = Value::Object{{"template", templateName}};
    root = &BuildObject(wrapper, parent, "", 0);
  });
  return *root;
}

// Builds one entry and, recursively, its children. An entry with "template" first builds the
// template's document, then applies its own keys, components, overrides and children on top, so
// the outer entry wins over the template.
SceneObject& SceneLoader::BuildObject(const Value& v, SceneObject* parent, const std::string& label,
                                      int depth) {
  if (depth > kMaxDepth)
    throw SceneError(label_ + ": objects nested too deeply (a template loop?)");
  if (!v.isObject()) throw SceneError(label_ + ": an object entry must be a JSON object");
  const Value* name = v.find("name");
  const Value* templ = v.find("template");
  std::string objName;
  if (name) {
    if (!name->isString()) throw SceneError(label_ + ": an object's \"name\" must be a string");
    objName = name->asString();
  }
  const std::string parentPath = parent ? parent->path() : label;
  const std::string where =
      label_ + ": object " + Quote(parentPath.empty() ? objName : parentPath + "/" + objName);
  for (const auto& [k, e] : v.asObject())
    if (!IsObjectKey(k)) throw SceneError(where + ": unknown key " + Quote(k));

  SceneObject* obj = nullptr;
  if (templ) {
    if (!templ->isString()) throw SceneError(where + ": \"template\" must be a name");
    if (!store_.HasTemplate(templ->asString()))
      throw SceneError(where + ": no template named " + Quote(templ->asString()));
    // The reference stays valid while nested templates are read, because each parsed document
    // lives in its own map entry and reading another does not move it.
    const Value& doc = store_.Template(templ->asString());
    const std::string saved = label_;
    label_ = store_.TemplateLabel(templ->asString());
    // Shared ownership lets queued references keep the scope after it is popped. Its root is
    // filled in once the copy is built, which is soon enough because nothing is looked up before
    // ResolveAll.
    scopes_.push_back(std::make_shared<TemplateScope>());
    try {
      obj = &BuildObject(doc, parent, "", depth + 1);
    } catch (...) {
      label_ = saved;  // the message names the scene file as well as the template's
      scopes_.pop_back();
      throw;
    }
    label_ = saved;
    // The name must be taken before setName below. If the root "Lamp" is placed as "HallLamp", the
    // template's own reference "Lamp/Bulb" still has to match.
    scopes_.back()->rootName = obj->name();
    scopes_.back()->root = obj;
    // Popped before this entry's own components and overrides are applied, so references written
    // there are read in the terms of the outer document.
    scopes_.pop_back();
    if (name) obj->setName(objName);
  } else {
    if (!name) throw SceneError(label_ + ": an object without a \"name\"");
    obj = &WorldControl(world_).CreateStagedObject(objName, parent);
    // Only the plain branch records the object. A template's root was already recorded by the
    // recursive call, so each object is listed once, parents before children.
    created_.push_back(obj);
  }
  const std::string here = label_ + ": object " + Quote(obj->path());
  ApplyObjectKeys(*obj, v, here);
  if (const Value* comps = v.find("components")) {
    if (!comps->isArray()) throw SceneError(here + ": \"components\" must be an array");
    for (const Value& c : comps->asArray()) AddComponentFromValue(*obj, c, here);
  }
  // Comes after "components", so an override can also reach a component that this same entry
  // added.
  if (const Value* over = v.find("override")) OverrideFields(*obj, *over, here);
  if (const Value* children = v.find("children")) {
    if (!children->isArray()) throw SceneError(here + ": \"children\" must be an array");
    for (const Value& c : children->asArray()) BuildObject(c, obj, "", depth + 1);
  }
  return *obj;
}

// A key that is absent changes nothing, which is how values set by a template survive when the
// placing entry does not mention them.
void SceneLoader::ApplyObjectKeys(SceneObject& o, const Value& v, const std::string& where) {
  // A FieldError tells only what is wrong with the value; this helper adds the object and the key.
  auto field = [&](const char* key, auto apply) {
    if (const Value* e = v.find(key)) {
      try {
        apply(*e);
      } catch (const FieldError& err) {
        throw SceneError(where + ": " + Quote(key) + ": " + err.what());
      }
    }
  };
  field("tag", [&](const Value& e) {
    if (!e.isString()) WrongKind("a string", e);
    o.setTag(e.asString());
  });
  field("layer", [&](const Value& e) {
    int layer = 0;
    TypeOf<int>().set(&layer, e, *this);
    // Checked before setLayer, whose std::out_of_range would pass the FieldError handler and lose
    // the object and key from the message.
    if (layer < 0 || layer > 31) throw FieldError("a layer is 0-31");
    o.setLayer(layer);
  });
  field("active", [&](const Value& e) {
    bool a = true;
    TypeOf<bool>().set(&a, e, *this);
    o.SetActive(a);
  });
  field("position", [&](const Value& e) {
    Vec3 p;
    TypeOf<Vec3>().set(&p, e, *this);
    o.transform().setLocalPosition(p);
  });
  // Given as three Euler angles, not as a quaternion.
  field("rotation", [&](const Value& e) {
    Vec3 r;
    TypeOf<Vec3>().set(&r, e, *this);
    o.transform().setLocalEulerAngles(r);
  });
  field("scale", [&](const Value& e) {
    Vec3 s;
    TypeOf<Vec3>().set(&s, e, *this);
    o.transform().setLocalScale(s);
  });
}

// The component is attached first and its fields are set afterwards. The object is still staged,
// so attaching does not activate it with half its fields set.
void SceneLoader::AddComponentFromValue(SceneObject& o, const Value& v, const std::string& where) {
  if (!v.isObject()) throw SceneError(where + ": a component entry must be a JSON object");
  const Value* type = v.find("type");
  if (!type || !type->isString()) throw SceneError(where + ": a component without a \"type\"");
  const ComponentType* t = ComponentRegistry::Instance().find(type->asString());
  if (!t) throw SceneError(where + ": unknown component " + Quote(type->asString()));
  auto c = t->create();
  if (!c) throw SceneError(where + ": " + Quote(type->asString()) + " cannot be placed itself");
  Component& comp = o.AddComponent(std::move(c));
  const std::string here = where + ": component " + t->name();
  for (const auto& [k, e] : v.asObject()) {
    if (k == "type") continue;
    // "enabled" is the component's own switch unless the type declares a field of that name, in
    // which case the declared field takes the value.
    if (k == "enabled" && !t->members().field("enabled")) {
      if (!e.isBool()) throw SceneError(here + ": \"enabled\" must be true or false");
      comp.setEnabled(e.asBool());
      continue;
    }
    const FieldInfo* f = t->members().field(k);
    if (!f) throw SceneError(here + ": unknown field " + Quote(k));
    // Set before the field's setter runs, because the setter may call resolveObject, which copies
    // this text for a later error.
    where_ = here + ": field " + Quote(k);
    try {
      f->type->set(f->access(&comp), e, *this);
    } catch (const FieldError& err) {
      throw SceneError(where_ + ": " + err.what());
    }
    if (!warnings.empty()) throw SceneError(where_ + ": " + warnings.front());
  }
}

// "override": {"Type": {"field": value}} sets fields of components a template brought along.
void SceneLoader::OverrideFields(SceneObject& o, const Value& v, const std::string& where) {
  if (!v.isObject()) throw SceneError(where + ": \"override\" must be an object");
  for (const auto& [typeName, fields] : v.asObject()) {
    Component* comp = nullptr;
    // The type name must match exactly; a base type's name is not accepted. If several components
    // share the type, the last one is overridden.
    for (const auto& c : o.components())
      if (c->type().name() == typeName) comp = c.get();
    if (!comp) throw SceneError(where + ": no component " + Quote(typeName) + " to override");
    const std::string here = where + ": component " + typeName;
    if (!fields.isObject()) throw SceneError(here + ": overrides must be an object");
    for (const auto& [k, e] : fields.asObject()) {
      const FieldInfo* f = comp->type().members().field(k);
      if (!f) throw SceneError(here + ": unknown field " + Quote(k));
      where_ = here + ": field " + Quote(k);
      try {
        f->type->set(f->access(comp), e, *this);
      } catch (const FieldError& err) {
        throw SceneError(where_ + ": " + err.what());
      }
      if (!warnings.empty()) throw SceneError(where_ + ": " + warnings.front());
    }
  }
}

// Nothing is looked up yet, as the target may not exist. The innermost template scope is kept with
// the request, or null when no template is being built.
void SceneLoader::resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) {
  auto scope = scopes_.empty() ? nullptr : scopes_.back();
  deferred_.push_back({where_, path, std::move(assign), std::move(scope)});
}

namespace {

// Depth first, with an object tested before its children; the first match wins.
SceneObject* FindNamedIn(SceneObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (SceneObject* c : root.children())
    if (SceneObject* found = FindNamedIn(*c, name)) return found;
  return nullptr;
}

}  // namespace

// Searches from the nearest to the farthest: the template copy the reference was written in, then
// this document's objects by full path, then by bare name, then the world. With root name "Lamp",
// the path "Lamp/Bulb" loses its five-character prefix and "Bulb" is looked up below the copy's
// root.
SceneObject* SceneLoader::FindForReference(const std::string& path,
                                           const TemplateScope* scope) const {
  if (scope && scope->root) {
    const std::string prefix = scope->rootName + "/";
    if (path == scope->rootName) return scope->root;
    if (path.rfind(prefix, 0) == 0)
      if (SceneObject* o = scope->root->FindChild(path.substr(prefix.size()))) return o;
    if (path.find('/') == std::string::npos)
      if (SceneObject* o = FindNamedIn(*scope->root, path)) return o;
  }
  // All full paths are tried before any bare name, so "Door" finds a root called Door even if
  // "Room/Door" was created earlier.
  for (SceneObject* o : created_)
    if (!o->destroyed() && o->path() == path) return o;
  if (path.find('/') == std::string::npos)
    for (SceneObject* o : created_)
      if (!o->destroyed() && o->name() == path) return o;
  SceneObject* o = world_.FindIncludingInactive(path);
  return o && (!sceneSwitch_ || o->persistent()) ? o : nullptr;
}

void SceneLoader::ResolveAll() {
  for (auto& d : deferred_) {
    SceneObject* target = FindForReference(d.path, d.scope.get());
    // Uses the place stored with the request, since where_ has moved on to the last field set.
    if (!target) throw SceneError(d.where + ": no object " + Quote(d.path) + " to refer to");
    try {
      d.assign(*target);
    } catch (const FieldError& err) {
      throw SceneError(d.where + ": " + err.what());
    }
  }
  deferred_.clear();
}

}  // namespace hadal
