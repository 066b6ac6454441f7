#pragma once

#include "game/workshop/level_prover.h"

namespace pelloran {

class Engine;

/// Shows a proof on the workshop's panel ("Canvas/Proof"): its state's icon, and once proven the
/// balls used, the stars reachable and the player model's clears; the watch and share buttons
/// open only for a proven level.
void showProofOnPanel(Engine& engine, const LevelProof& proof);

/// Turns the proving ring on by the clock (seconds).
void spinProvingRing(Engine& engine, float seconds);

}  // namespace pelloran
