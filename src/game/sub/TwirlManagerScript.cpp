/*
 * Merges the swirl offers of a physics step into one amount, from which each step draws the
 * effect's angle.
 */
#include "game/sub/TwirlManagerScript.h"

#include <algorithm>

#include "game/common/ComfortShare.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/World.h"
#include "platform/render/ScreenSwirl.h"

namespace hadal {

HADAL_REGISTER_COMPONENT(TwirlManagerScript);

void TwirlManagerScript::Declare(Declaration<TwirlManagerScript>& d) {
  d.field("MyTwirl", &TwirlManagerScript::MyTwirl)
      .field("TwirlAmount", &TwirlManagerScript::TwirlAmount)
      .operation("OfferTwirl", &TwirlManagerScript::OfferTwirl);
}

void TwirlManagerScript::OnFirstFrame() {
  MyTwirl = object().GetComponent<ScreenSwirl>();
}

void TwirlManagerScript::OfferTwirl(float amount) {
  const int step = world().time().physicsStepCount();
  // Offers of 3, 5 and 0 in one step leave 5; a first offer of 2 in a later step replaces it, so
  // the swirl can weaken again.
  TwirlAmount = step == offerStep_ ? std::max(TwirlAmount, amount) : amount;
  offerStep_ = step;
}

void TwirlManagerScript::OnPhysicsStep() {
  if (!MyTwirl) return;
  Random* random = services().random;
  // The share scales only this local copy, so offers are still compared unscaled.
  const float amount = TwirlAmount * ComfortShare(kComfortSwirlShare);
  MyTwirl->angle = random ? random->Range(0, amount) : amount;
}

}  // namespace hadal
