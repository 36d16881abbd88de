// Builds scene objects from a scene or template document (docs/scene-format.md). Objects are
// built staged: no callback runs until the whole document has been built and every reference
// resolved, and a document with any error leaves nothing behind.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneStore.h"
#include "platform/World.h"

namespace hadal {

class SceneLoader : public FieldContext {
 public:
  SceneLoader(World& world, SceneStore& store, std::string label);

  // A scene document: {"objects": [...]}. Returns the root objects, staged.
  std::vector<SceneObject*> BuildScene(const Value& doc);
  // A template document: one object tree, placed under `parent`. Returns its root, staged.
  SceneObject& BuildTemplate(const std::string& templateName, SceneObject* parent);

  void resolveObject(const std::string& path, std::function<void(SceneObject&)> assign) override;
  bool templateExists(const std::string& name) const override { return store_.HasTemplate(name); }

 private:
  // A template being copied. Its own references ("Lamp/Bulb") are written in the template's
  // terms and reach that copy first, whatever name the copy was placed under.
  struct TemplateScope {
    std::string rootName;  // the root's name in the template file
    SceneObject* root = nullptr;
  };
  struct Deferred {
    std::string where;
    std::string path;
    std::function<void(SceneObject&)> assign;
    std::shared_ptr<TemplateScope> scope;
  };
  SceneObject& BuildObject(const Value& v, SceneObject* parent, const std::string& label,
                           int depth);
  void ApplyObjectKeys(SceneObject& o, const Value& v, const std::string& where);
  void AddComponentFromValue(SceneObject& o, const Value& v, const std::string& where);
  void OverrideFields(SceneObject& o, const Value& v, const std::string& where);
  void ResolveAll();
  SceneObject* FindForReference(const std::string& path, const TemplateScope* scope) const;
  template <class F>
  void Build(F&& f);

  World& world_;
  SceneStore& store_;
  std::string label_;
  std::string where_;  // the place being built, for deferred references
  std::vector<SceneObject*> created_;
  std::vector<Deferred> deferred_;
  std::vector<std::shared_ptr<TemplateScope>> scopes_;  // innermost last
  bool sceneSwitch_ = false;  // references outside the document reach persistent objects only
};

}  // namespace hadal
