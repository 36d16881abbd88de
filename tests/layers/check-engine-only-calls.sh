#!/usr/bin/env bash
# What only the engine may call is out of game code's reach: compiled as game code is (the
# game's include view, nothing else), GameCallsEngineOnly.cpp builds as it stands; with its
# engine-only calls switched on, the compiler refuses every one of them, each by its name; and
# an engine header is not found, named directly or by climbing out of the view with "..".
#
#   tests/layers/check-engine-only-calls.sh COMPILER GAME_VIEW_DIR
set -euo pipefail
cxx=${1:?usage: check-engine-only-calls.sh COMPILER GAME_VIEW_DIR}
view=${2:?usage: check-engine-only-calls.sh COMPILER GAME_VIEW_DIR}
probe="$(dirname "$0")/GameCallsEngineOnly.cpp"
compile() { "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$view" "$@" "$probe" 2>&1; }

if ! out=$(compile); then
  echo "$out"
  echo "the game-side calls no longer compile: the probe itself is broken"
  exit 1
fi

# What the compiler's refusals must name, one per engine-only call (GCC's and Clang's wording).
refusals=(
  "no member named .Poll."
  "no member named .AddTouchControl."
  "no member named .Update."
  "no member named .Render."
  "no member named .Step."
  "no member named .AddCollider."
  "no member named .MoveCharacter."
  "no member named .Register."
  "no member named .PointerDown."
  "no member named .cancelCount."
  "no member named .quitRequested."
  "BeginFrame.*private"
  "SetInPhysicsStep.*private"
  "RunFrame.*private"
  "Activate.*private"
  "LoadSceneNow.*private"
  "Track.*private"
  "SetPressed.*private"
  "no member named .clickCount."
  "no member named .triggerCount."
  "no member named .lastTrigger."
  "no member named .moveCount."
  "no member named .useCount."
  "no member named .listenerCount."
  "no member named .subscriberCount."
  "no member named .routineCount."
)
bad=0
if out=$(compile -DHADAL_ENGINE_ONLY_CALLS); then
  echo "game code can make every engine-only call"
  exit 1
fi
for why in "${refusals[@]}"; do
  if ! grep -Eq "$why" <<<"$out"; then
    echo "not refused: game code can make the call the compiler would name by /$why/"
    bad=1
  fi
done
if out=$(compile -DHADAL_INCLUDE_ENGINE) || ! grep -q "engine/core/Backends.h" <<<"$out"; then
  echo "game code can include engine/core/Backends.h"
  bad=1
fi
# The view must hold no way back to the source tree: "platform/.." is the view, not src/.
if out=$(compile -DHADAL_CLIMB_TO_ENGINE) || ! grep -q "engine/core/Backends.h" <<<"$out"; then
  echo "game code can climb out of its view: platform/../engine/core/Backends.h compiles"
  bad=1
fi
if [[ $bad -ne 0 ]]; then
  echo "engine-only calls belong on the engine's backend interfaces (engine/core/Backends.h)"
  exit 1
fi
echo "layers: game code reaches none of the ${#refusals[@]} engine-only calls, nor the engine's headers"
