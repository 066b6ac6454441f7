#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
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

/// A chord held from a beat for a number of beats: its root, for the bass, and its voicing.
struct Chord {
  double beat = 0.0;
  double length = 4.0;
  std::vector<int> pitches;
  int root = 48;
};

/// Frequencies of a chord's MIDI pitches.
std::vector<double> chordHz(const std::vector<int>& pitches);

/// A line written as text from a starting beat: "E5:1 G5:1.5 r:.5 F#5:2" (name, sharp or flat,
/// octave, colon, length in beats; "r" rests). A malformed token is a programming error.
std::vector<Note> phrase(double startBeat, std::string_view text);

/// Chords written as text from a starting beat, each with a length: "C:4 Am:4 F/A:2 G7:2".
/// Qualities: major, m, 7, m7, maj7, sus2, sus4, dim, add9; "/X" gives another bass note. Each
/// chord is voiced closely upwards from `lowest` (a MIDI pitch), its root an octave below that.
std::vector<Chord> progression(double startBeat, std::string_view text, int lowest);

/// The same notes moved by a number of beats and semitones.
std::vector<Note> shifted(std::vector<Note> notes, double beats, int semitones);

/// A piece being written: mono parts, each placed left to right and sent to a stereo reverb by
/// its own amount, on a beat grid, with room after the last bar for tails to ring out.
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

  /// A new, silent part at pan (-1 left … 1 right) with a reverb send (0 dry … 1); the
  /// reference stays valid for the score's life.
  Signal& part(double pan, double send);

  /// Mixes, wraps the tails onto the start and sets the level (RMS at rmsDb, peaks limited to
  /// ceilingDb): a seamless stereo loop.
  Stereo finishLoop(const ReverbDef& reverb, double rmsDb, double ceilingDb);
  /// Mixes and sets the level of a one-shot piece that starts (after 8 ms) and ends on silence.
  Stereo finishOneShot(const ReverbDef& reverb, double peakDb);

 private:
  struct Part {
    Signal signal;
    double pan = 0.0;
    double send = 0.0;
  };
  Stereo mix(const ReverbDef& reverb) const;

  int sampleRate = 0;
  double bpm = 120.0;
  std::size_t loopSamples = 0;
  std::size_t totalSamples = 0;
  std::deque<Part> parts;  // a deque keeps earlier parts in place as more are added
};

}  // namespace pelloran::soundmaker
