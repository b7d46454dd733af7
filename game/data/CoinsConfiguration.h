/*
 * Holds the delays, stop ranges, durations and curves of the coins' two moves as plain values, and
 * hands each to a Fields visitor under its own name. JuiceSettings nests it in its win screen
 * group and checks its four ranges.
 */
#pragma once
#include "engine/anim/AnimationCurve.h"
#include "engine/data/Fields.h"
#include "game/common/FloatRange.h"
#include "game/common/IntRange.h"
#include "game/data/BounceConfiguration.h"

namespace game {

// The coins that fly on the win screen: out to a random first stop, then to the counter.
struct CoinsConfiguration {
  float SpawnDelay = 0.75f;
  // JuiceSettings reports either position range unless To is above From.
  IntRange XPositionRange;
  IntRange YPositionRange;
  float MoveToInitDelay = 0;
  engine::AnimationCurve MoveToInitCurve;
  // Equal ends pass the check and fix the duration.
  FloatRange MoveToInitDuration;
  float MoveToEndDelay = 0;
  engine::AnimationCurve MoveToEndCurve;
  FloatRange MoveToEndDuration;
  float DelayBeforeContinueButton = 0;
  BounceConfiguration BounceOnReachEnd;

  void Visit(engine::Fields& f) {
    f("SpawnDelay", SpawnDelay);
    f("XPositionRange", XPositionRange);
    f("YPositionRange", YPositionRange);
    f("MoveToInitDelay", MoveToInitDelay);
    f("MoveToInitCurve", MoveToInitCurve);
    f("MoveToInitDuration", MoveToInitDuration);
    f("MoveToEndDelay", MoveToEndDelay);
    f("MoveToEndCurve", MoveToEndCurve);
    f("MoveToEndDuration", MoveToEndDuration);
    f("DelayBeforeContinueButton", DelayBeforeContinueButton);
    f("BounceOnReachEnd", BounceOnReachEnd);
  }
};

}  // namespace game
