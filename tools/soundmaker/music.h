#pragma once

#include "tools/soundmaker/mastering.h"

namespace pelloran::soundmaker {

/// Sample rate of the music loops: half the effects' rate keeps the files small.
inline constexpr int kMusicRate = 22050;

/// Menu music: a friendly C major loop with an electric-piano melody.
Signal makeMenuMusic();
/// Forest world: warm marimba arpeggios and a plucked melody in G major.
Signal makeForestMusic();
/// Desert world: a plucked melody in the D hijaz scale over a drone and hand drums.
Signal makeDesertMusic();
/// Snow world: celesta and bells over an airy pad in F major.
Signal makeSnowMusic();
/// Level cleared: a rising arpeggio that lands on a bright major chord.
Signal makeLevelCleared();
/// Level failed: a gentle falling phrase that settles on a minor chord.
Signal makeLevelFailed();

}  // namespace pelloran::soundmaker
