#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/soundmaker/instruments.h"
#include "tools/soundmaker/score.h"

namespace pelloran::soundmaker {

// The building blocks every piece is arranged from: a line on an instrument, chords broken into
// patterns, a bass, a drum pattern. Each writes into one part of a score.

/// A piece's chords in the five sections of its form (music.h), eight bars each.
struct Sections {
  std::vector<Chord> tune;
  std::vector<Chord> variation;
  std::vector<Chord> bridge;
  std::vector<Chord> quiet;
  std::vector<Chord> back;
  /// The chords of every section the whole band plays: all but the quiet part.
  std::vector<Chord> fullBand() const;
  /// Every chord of the piece.
  std::vector<Chord> all() const;
};
/// Chords written as text (see progression), one progression per section, voiced from lowest.
Sections sections(std::string_view tune, std::string_view variation, std::string_view bridge,
                  std::string_view quiet, std::string_view back, int lowest);

/// A piece's lines: its tune, the tune varied, the bridge's own line and the quiet part's.
struct Lines {
  std::vector<Note> tune;
  std::vector<Note> variation;
  std::vector<Note> bridge;
  std::vector<Note> quiet;
};
/// Lines written as text (see phrase), each starting at its section.
Lines lines(std::string_view tune, std::string_view variation, std::string_view bridge,
            std::string_view quiet);
/// First beat of the tune's return, the last section.
inline constexpr double kReturnBeat = 128.0;

/// Plays one note of an instrument: into a part, at a time, pitch, length (seconds), loudness.
using Voice = void (*)(Signal& part, const Score& score, double time, int pitch, double length,
                       double amp);

/// Plays every note of a line on a voice; notes on strong beats a little louder, as a player
/// would lean on them.
void playLine(Signal& part, const Score& score, const std::vector<Note>& notes, Voice voice,
              double amp);
/// The lead through a piece: the tune, its variation, the quiet part's line at quietAmp and the
/// tune again; the bridge is left to another voice.
void playLead(Signal& part, const Score& score, const Lines& lines, Voice voice, double amp,
              double quietAmp);

/// Breaks each chord into a repeating pattern of its notes, one every stepBeats: `order` lists
/// chord-note indices (wrapping round the chord), `octave` moves the pattern up or down.
void playBroken(Signal& part, const Score& score, const std::vector<Chord>& chords,
                const std::vector<int>& order, double stepBeats, int octave, Voice voice,
                double amp);

/// Holds each chord as a pad.
void playPads(Signal& part, const Score& score, const std::vector<Chord>& chords, double amp,
              const PadDef& def);

/// One note of a bar-long bass pattern.
struct BassStep {
  double beat = 0.0;  ///< within the bar
  int interval = 0;   ///< semitones above the chord's root
  double length = 1.0;
};
/// A bass under each chord: the pattern repeated bar by bar for the chord's whole length.
void playBass(Signal& part, const Score& score, const std::vector<Chord>& chords,
              const std::vector<BassStep>& pattern, double amp);

/// One bar of drum strokes, a character per sixteenth ('X' accent, 'x' stroke, 'o' ghost,
/// '.' rest), repeated over bars [fromBar, toBar).
using Stroke = void (*)(Signal& part, int sampleRate, double start, double amp, std::uint64_t seed);
void playDrums(Signal& part, const Score& score, int fromBar, int toBar, std::string_view bar,
               Stroke stroke, double amp, std::uint64_t seed);

// Voices.
void marimbaVoice(Signal& part, const Score& score, double time, int pitch, double length,
                  double amp);
void celestaVoice(Signal& part, const Score& score, double time, int pitch, double length,
                  double amp);
void pianoVoice(Signal& part, const Score& score, double time, int pitch, double length,
                double amp);
void guitarVoice(Signal& part, const Score& score, double time, int pitch, double length,
                 double amp);
void oudVoice(Signal& part, const Score& score, double time, int pitch, double length, double amp);
void fluteVoice(Signal& part, const Score& score, double time, int pitch, double length,
                double amp);

}  // namespace pelloran::soundmaker
