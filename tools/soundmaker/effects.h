#pragma once

#include "tools/soundmaker/mastering.h"

namespace pelloran::soundmaker {

/// Sample rate of every sound effect and jingle.
inline constexpr int kEffectRate = 44100;

/// A soft wooden tick for buttons.
Signal makeClick();
/// A creaking rubber band being stretched (the game plays it faster, at pitch 1.5).
Signal makeBandStretch();
// The sounds heard most come in takes (1, 2, …): the same event struck a little differently.

/// The ball landing on soft ground: a dull thud.
Signal makeTapSoft(int take);
/// The ball striking a plank or another object: a sharper knock.
Signal makeTapHard(int take);
/// A small glass clink: a bottle knocked by a fragment.
Signal makeGlassClink(int take);
/// The ball striking a bottle: a thud and a fuller glass ring.
Signal makeBallToBottle(int take);
/// A bottle shattering: bursts of noise, ringing shards and a few late tinkles.
Signal makeBottleBreak(int take);
/// A wooden block struck: a hollow thud.
Signal makeBlockHit(int take);
/// One star of the result: a bright rising sparkle.
Signal makeStar();
/// The ball thrown from the slingshot: a short whoosh.
Signal makeThrow();

/// Gives an effect its final shape: silent first and last samples, peak at peakDb.
void finishEffect(Signal& s, double peakDb);

}  // namespace pelloran::soundmaker
