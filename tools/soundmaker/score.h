#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundmaker/mastering.h"
#include "tools/soundmaker/reverb.h"

namespace pelloran::soundmaker {

/// One note of a part: when (in beats), how long (in beats) and which MIDI pitch.
struct Note {
  double beat = 0.0;
  double length = 1.0;
  int pitch = 60;
};

/// A chord held from a beat for a number of beats.
struct Chord {
  double beat = 0.0;
  double length = 4.0;
  std::vector<int> pitches;
};

/// Frequencies of a chord's MIDI pitches.
std::vector<double> chordHz(const std::vector<int>& pitches);

/// A piece being written: two buses (one sent through the reverb, one left dry) on a beat
/// grid, with room after the last bar for tails to ring out.
class Score {
 public:
  /// A piece of bars of four beats at bpm, with tailSec of room after the last bar.
  Score(int sampleRate, double bpm, int bars, double tailSec);

  /// Seconds from the start to a beat.
  double at(double beat) const { return beat * 60.0 / bpm; }
  /// Sample rate of the piece.
  int rate() const { return sampleRate; }
  /// Number of samples of the bars themselves (the loop length).
  std::size_t barSamples() const { return loopSamples; }

  /// Bus sent through the reverb.
  Signal wet;
  /// Bus mixed in dry (drums, bass).
  Signal dry;

  /// Mixes, wraps the tails onto the start and sets the level (RMS at rmsDb, peaks limited to
  /// ceilingDb): a seamless loop.
  Signal finishLoop(const ReverbDef& reverb, double rmsDb, double ceilingDb);
  /// Mixes and sets the level of a one-shot piece that ends on silence.
  Signal finishOneShot(const ReverbDef& reverb, double peakDb);

 private:
  Signal mix(const ReverbDef& reverb) const;

  int sampleRate = 0;
  double bpm = 120.0;
  std::size_t loopSamples = 0;
};

}  // namespace pelloran::soundmaker
