#pragma once

#include "tools/soundmaker/mastering.h"

namespace pelloran::soundmaker {

/// Sample rate of the music: the full band, as the player's device plays it.
inline constexpr int kMusicRate = 44100;
/// Loudness of every piece: an even background level (RMS over the whole loop), with peaks
/// kept well off full scale (the Vorbis coding lifts a peak by up to 1.5 dB).
inline constexpr double kLoopRmsDb = -15.0;
inline constexpr double kLoopCeilingDb = -3.0;

// Every piece is 40 bars in five sections of eight, and loops: the tune (A), a variation of it
// (A'), a bridge in other harmony (B), a quieter part (C) and the tune's return (A''), which
// leads back into the start.

/// Menu music: a friendly C major piece with an electric-piano melody.
Stereo makeMenuMusic();
/// Forest world: warm marimba arpeggios and a plucked melody in G major.
Stereo makeForestMusic();
/// Desert world: a plucked melody in the D hijaz scale over a drone and hand drums.
Stereo makeDesertMusic();
/// Snow world: celesta and bells over an airy pad in F major.
Stereo makeSnowMusic();
/// Level cleared: a rising arpeggio that lands on a bright major chord.
Stereo makeLevelCleared();
/// Level failed: a gentle falling phrase that settles on a minor chord.
Stereo makeLevelFailed();

}  // namespace pelloran::soundmaker
