#pragma once

namespace pelloran {

class Engine;
class KeyValueStore;

/// Ordinary balls not yet thrown; the extra ball counts as thrown, so this can be −1.
int leftoverBalls();

/// Stars for the balls left over: 3 for two or more, 2 for one, 1 otherwise.
int earnedStars(int leftover);

/// As earnedStars, except that levels 135 and 213 always give 3 (the result a falling bottle or
/// the returning camera shows; the delayed result check has no such exception).
int earnedStarsOnLevel(int leftover, int level);

/// Raises the level's stored best to `stars`; a stored value is never lowered, also one another
/// copy of the game stored since this one read it.
void storeBestStars(KeyValueStore& store, int level, int stars);

/// A level cleared in play: stores its best stars and tells the game service (score, and the
/// achievements of the 10th and 50th level cleared).
void storeClear(Engine& engine, int level, int stars);

}  // namespace pelloran
