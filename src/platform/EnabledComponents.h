// The lists behind World::Enabled<T>(): for each kind of component a system asked about, the
// components of that kind that are enabled on active objects, in scene order. A component joins
// every list it belongs to as it is enabled and leaves as it is disabled, deactivated or
// destroyed, so a system reads its components without walking the world. The dynamic_cast that
// decides membership runs once per enable, not once per frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace hadal {

class EnabledListBase {
 public:
  virtual ~EnabledListBase() = default;
  virtual void Add(Component& c) = 0;
  virtual void Remove(Component& c) = 0;
};

// Scene order: the object's creation order, then the component's order on it.
using SceneOrder = std::pair<std::uint64_t, std::uint64_t>;
SceneOrder SceneOrderOf(const Component& c);

template <class T>
class EnabledList final : public EnabledListBase {
 public:
  const std::vector<T*>& items() const { return items_; }

  void Add(Component& c) override {
    T* t = ComponentCast<T>(&c);
    if (!t) return;
    const SceneOrder key = SceneOrderOf(c);
    auto at = std::lower_bound(items_.begin(), items_.end(), key, [](T* item, const SceneOrder& k) {
      return SceneOrderOf(AsComponent(item)) < k;
    });
    if (at != items_.end() && *at == t) return;
    items_.insert(at, t);
  }
  void Remove(Component& c) override {
    if (T* t = ComponentCast<T>(&c)) std::erase(items_, t);
  }

 private:
  // T may be an interface that does not derive from Component (IAimableView).
  static const Component& AsComponent(T* item) { return *dynamic_cast<const Component*>(item); }

  std::vector<T*> items_;
};

class EnabledIndex {
 public:
  // Creates the list on first use; the caller fills it with what is enabled already.
  template <class T>
  EnabledList<T>& List(bool* created) {
    auto& slot = lists_[std::type_index(typeid(T))];
    *created = !slot;
    if (!slot) slot = std::make_unique<EnabledList<T>>();
    return static_cast<EnabledList<T>&>(*slot);
  }
  void Add(Component& c) {
    for (auto& [type, list] : lists_) list->Add(c);
  }
  void Remove(Component& c) {
    for (auto& [type, list] : lists_) list->Remove(c);
  }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<EnabledListBase>> lists_;
};

}  // namespace hadal
