/*
 * Drives the crosshair dot and the use prompt once a frame from what the interaction ray rests on.
 * OnFrame first settles the aim, then the showing count, then the colours and the text, and the
 * later steps depend on the earlier ones. An open panel makes the aim null, so closing it over the
 * same object starts a new aim.
 */
#include "game/player/UsePromptScript.h"

#include "game/common/UseLabel.h"
#include "game/player/InteractScript.h"
#include "platform/World.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(UsePromptScript);

void UsePromptScript::Declare(Declaration<UsePromptScript>& d) {
  d.field("Interact", &UsePromptScript::Interact)
      .field("Dot", &UsePromptScript::Dot)
      .field("Backing", &UsePromptScript::Backing)
      .field("BackingColor", &UsePromptScript::BackingColor)
      .field("PromptText", &UsePromptScript::PromptText)
      .field("DimColor", &UsePromptScript::DimColor)
      .field("BrightColor", &UsePromptScript::BrightColor)
      .field("ShowTimes", &UsePromptScript::ShowTimes)
      .field("CountAfter", &UsePromptScript::CountAfter)
      .field("HoldingPrompt", &UsePromptScript::HoldingPrompt)
      .field("PromptBacking", &UsePromptScript::PromptBacking)
      .field("PromptBackingColor", &UsePromptScript::PromptBackingColor);
}

void UsePromptScript::OnFrame() {
  InteractScript* hands = Interact.get();
  const bool covered = hands && (hands->MapState || hands->BriefingState);
  SceneObject* aimed = hands && !covered ? hands->LookedAt() : nullptr;
  UseLabel* label = aimed ? aimed->GetComponent<UseLabel>() : nullptr;
  // A new aim counts once, however long it rests there.
  if (aimed != aimed_) {
    aimed_ = aimed;
    // Decided once, on arrival, so the count below can't blank a prompt being read. With ShowTimes
    // 3, an arrival at Seen 2 shows the prompt and raises Seen to 3; the next arrival shows
    // nothing.
    showing_ = label && !label->Prompt.empty() && label->Seen < ShowTimes;
    counted_ = false;
    rested_ = 0;
  }
  if (showing_ && !counted_) {
    rested_ += world().time().deltaTime();
    if (rested_ >= CountAfter) {
      ++label->Seen;
      counted_ = true;
    }
  }
  if (Dot) {
    Dot->color = aimed ? BrightColor : DimColor;
    if (covered) Dot->color.a = 0;
  }
  if (Backing) {
    Backing->color = BackingColor;
    if (covered) Backing->color.a = 0;
  }
  if (!PromptText) return;
  if (hands && hands->HasExtinguisher && aimed) {
    PromptText->text =
        label && !label->PromptHolding.empty() ? label->PromptHolding : HoldingPrompt;
  } else {
    PromptText->text = showing_ && label ? label->Prompt : "";
  }
  if (PromptBacking) {
    // Restores the full colour each frame, since the line below may have zeroed its alpha.
    PromptBacking->color = PromptBackingColor;
    if (PromptText->text.empty()) PromptBacking->color.a = 0;
  }
}

}  // namespace hadal
