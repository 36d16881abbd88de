// The lists systems read instead of scanning the world: a component is in World::Enabled<T>()
// exactly while it is enabled on an active object, in scene order, found by class or interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace hadal {
namespace {

class ILabelled {
 public:
  virtual ~ILabelled() = default;
  virtual std::string Label() const = 0;
};

class Labelled : public Component, public ILabelled {
  HADAL_COMPONENT(Labelled)
 public:
  std::string label;
  static void Declare(Declaration<Labelled>& d) { d.field("label", &Labelled::label); }
  std::string Label() const override { return label; }
};
HADAL_REGISTER_COMPONENT(Labelled);

class Other : public Component {
  HADAL_COMPONENT(Other)
 public:
  static void Declare(Declaration<Other>&) {}
};
HADAL_REGISTER_COMPONENT(Other);

template <class T>
std::string Labels(const World& w) {
  std::string out;
  for (const T* t : w.Enabled<T>()) out += t->Label();
  return out;
}

const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Labelled", "label": "a"}, {"type": "Other"}]},
  {"name": "B", "active": false, "components": [{"type": "Labelled", "label": "b"}]},
  {"name": "C", "components": [{"type": "Labelled", "label": "c"},
                               {"type": "Labelled", "label": "d"}]}
]})";

TEST(EnabledComponents, FollowEnableDisableActivationAndDestructionInSceneOrder) {
  test::TestEngine t;
  t.Open("S", kScene);
  World& w = t.world();
  EXPECT_EQ(Labels<Labelled>(w), "acd");
  EXPECT_EQ(Labels<ILabelled>(w), "acd");  // an interface finds the same components
  EXPECT_EQ(w.Enabled<Other>().size(), 1u);

  SceneObject& b = *w.FindIncludingInactive("B");
  b.SetActive(true);
  EXPECT_EQ(Labels<Labelled>(w), "abcd") << "a late arrival takes its place in scene order";
  EXPECT_EQ(Labels<ILabelled>(w), "abcd");

  w.FindActive("C")->GetComponents<Labelled>()[0]->setEnabled(false);
  EXPECT_EQ(Labels<Labelled>(w), "abd");
  w.FindActive("C")->GetComponents<Labelled>()[0]->setEnabled(true);
  EXPECT_EQ(Labels<Labelled>(w), "abcd");

  w.FindActive("A")->SetActive(false);
  EXPECT_EQ(Labels<Labelled>(w), "bcd");
  EXPECT_TRUE(w.Enabled<Other>().empty());

  w.Destroy(b);
  EXPECT_EQ(Labels<Labelled>(w), "cd") << "a destroyed object leaves at once, not at frame end";
  t.Step();
  EXPECT_EQ(Labels<Labelled>(w), "cd");
}

TEST(EnabledComponents, ListAskedForLateStartsWithWhatIsEnabledAndEmptiesWithTheScene) {
  test::TestEngine t;
  t.Open("S", kScene);
  World& w = t.world();
  SceneObject& extra = w.CreateObject("Extra");
  extra.AddComponent<Labelled>().label = "e";
  EXPECT_EQ(Labels<Labelled>(w), "acde");

  t.Open("Empty", R"({"objects": []})");
  EXPECT_TRUE(w.Enabled<Labelled>().empty());
  EXPECT_TRUE(w.Enabled<ILabelled>().empty());
}

// A declared class made from Labelled, and a class made from it without a declaration of its
// own (it reports Labelled's type).
class Captioned : public Labelled {
  HADAL_COMPONENT(Captioned)
 public:
  static void Declare(Declaration<Captioned>&) {}
};
HADAL_REGISTER_COMPONENT(Captioned);

class UndeclaredCaptioned : public Captioned {};

// Look-ups by type answer from the component's type once it has seen one of its kind: the
// answers must be the class tree's, for classes, bases, interfaces and undeclared subclasses.
TEST(ComponentLookups, FindByClassBaseAndInterfaceAsTheClassTreeSays) {
  test::TestEngine t;
  SceneObject& o = t.world().CreateObject("O");
  Component* comps[] = {&o.AddComponent<Other>(), &o.AddComponent<Labelled>(),
                        &o.AddComponent<Captioned>(),
                        &o.AddComponent(std::make_unique<UndeclaredCaptioned>())};
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the kept answers
    for (Component* c : comps) {
      SCOPED_TRACE(c->type().name() + " pass " + std::to_string(pass));
      EXPECT_EQ(ComponentCast<Other>(c), dynamic_cast<Other*>(c));
      EXPECT_EQ(ComponentCast<Labelled>(c), dynamic_cast<Labelled*>(c));
      EXPECT_EQ(ComponentCast<const Captioned>(c), dynamic_cast<const Captioned*>(c));
      EXPECT_EQ(ComponentCast<UndeclaredCaptioned>(c), dynamic_cast<UndeclaredCaptioned*>(c));
      EXPECT_EQ(ComponentCast<ILabelled>(c), dynamic_cast<ILabelled*>(c));  // another address
    }
  }
  EXPECT_EQ(o.GetComponents<ILabelled>().size(), 3u);
  EXPECT_EQ(o.GetComponents<Captioned>().size(), 2u);
  EXPECT_EQ(o.GetComponent<UndeclaredCaptioned>(), comps[3]);
}

}  // namespace
}  // namespace hadal
