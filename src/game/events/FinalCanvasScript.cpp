/*
 * Plays the end screen's panels in sequence and writes the survey line. OnFrame idles until
 * EndCanvas is fully opaque, then fills LogLine from LogWords once and drives the panel at
 * CurrentGroup. No phase is stored: the panel's alpha and MyTimer together tell fade-in, hold and
 * fade-out apart, so both must be left as the previous frame set them.
 */
#include "game/events/FinalCanvasScript.h"

#include <algorithm>

#include "game/common/FindByName.h"
#include "game/common/GameNames.h"
#include "game/mission/MapMarkerScript.h"
#include "game/mission/NodeManagerScript.h"
#include "platform/World.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIGroup.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(FinalCanvasScript);

void FinalCanvasScript::Declare(Declaration<FinalCanvasScript>& d) {
  d.field("Groups", &FinalCanvasScript::Groups)
      .field("Times", &FinalCanvasScript::Times)
      .field("FadeTimes", &FinalCanvasScript::FadeTimes)
      .field("MyTimer", &FinalCanvasScript::MyTimer)
      .field("CurrentGroup", &FinalCanvasScript::CurrentGroup)
      .field("EndCanvas", &FinalCanvasScript::EndCanvas)
      .field("Nodes", &FinalCanvasScript::Nodes)
      .field("LogLine", &FinalCanvasScript::LogLine)
      .field("AllLoggedText", &FinalCanvasScript::AllLoggedText)
      .field("SomeLoggedText", &FinalCanvasScript::SomeLoggedText);
}

void FinalCanvasScript::OnFirstFrame() {
  if (!Nodes)
    Nodes = FindComponentIncludingInactive<NodeManagerScript>(world(), ObjectName::NodeManager);
}

namespace {

// Resumes the search after the inserted value, so a value containing the key is not replaced
// again. The key must not be empty.
void ReplaceAll(std::string& text, const std::string& key, const std::string& value) {
  for (std::size_t at = text.find(key); at != std::string::npos;
       at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

}  // namespace

std::string FinalCanvasScript::LogWords() const {
  int total = 0;
  int logged = 0;
  if (const NodeManagerScript* nodes = Nodes.get()) {
    for (const Ref<MapMarkerScript>& m : nodes->NodeLibrary) {
      if (!m) continue;
      ++total;
      if (m->Status) ++logged;
    }
  }
  // Without the total > 0 test, a missing manager or an empty library would give 0 == 0 and claim
  // a complete log.
  if (total > 0 && logged == total) return AllLoggedText;
  std::string words = SomeLoggedText;
  ReplaceAll(words, "{logged}", std::to_string(logged));
  ReplaceAll(words, "{total}", std::to_string(total));
  return words;
}

// A panel's hold is counted only while it is fully shown; once it has passed, the panel fades
// out in that same frame. Panels missing their times are a scene mistake and end the series.
void FinalCanvasScript::OnFrame() {
  if (!EndCanvas || EndCanvas->alpha != 1) return;
  // Written once, as the screen comes up: the log cannot change behind a black screen.
  if (!WroteLog && LogLine) {
    LogLine->text = LogWords();
    WroteLog = true;
  }
  if (CurrentGroup < 0) return;
  const auto index = static_cast<std::size_t>(CurrentGroup);
  if (index >= Groups.size() || index >= Times.size() || index >= FadeTimes.size()) return;
  UIGroup* g = Groups[index].get();
  if (!g) return;
  const float dt = world().time().deltaTime();
  const float t = Times[index];
  const float f = FadeTimes[index];
  if (g->alpha >= 1) {
    MyTimer += dt;
  } else if (MyTimer < t) {
    g->alpha = std::min(g->alpha + dt * f, 1.0f);
  }
  // A timer left at t marks the fade-out: with alpha below 1 neither branch above applies, so the
  // panel cannot brighten again. With t = 3 and dt * f = 0.05, alpha goes 1, 0.95, 0.90 and so on
  // to 0.
  if (MyTimer >= t) {
    MyTimer = t;
    g->alpha = std::max(g->alpha - dt * f, 0.0f);
    if (g->alpha <= 0) {
      MyTimer = 0;
      ++CurrentGroup;
      // CurrentGroup now equals Groups.size(), so the range check above ends later frames and the
      // menu is requested once.
      if (static_cast<std::size_t>(CurrentGroup) >= Groups.size())
        world().LoadScene(SceneName::Menu);
    }
  }
}

}  // namespace hadal
