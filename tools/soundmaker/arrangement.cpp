/*
 * Turns chords and melodies counted in beats into notes written to a part of a score. sections()
 * and lines() parse text into events placed on the piece's beats; the play functions walk these,
 * convert beats to seconds through the Score, weight the loudness and hand each note to a voice or
 * instrument. Voices share one signature, so a line can be given to another instrument by passing
 * a different function.
 */
#include "tools/soundmaker/arrangement.h"

#include <cmath>

#include "tools/soundmaker/dsp_math.h"

namespace pelloran::soundmaker {
namespace {

// A player's weight on the beats of a 4/4 bar: the first strongest, the off-beats lightest.
double beatWeight(double beat) {
  // The exact comparisons below work because quarter and half beats have exact binary values. Beat
  // 34 gives 34 - 32 = 2 and weight 0.92; beat 33.5 gives 1.5 and 0.78.
  const double inBar = beat - 4.0 * std::floor(beat / 4.0);
  if (inBar == 0.0) return 1.0;
  if (inBar == 2.0) return 0.92;
  if (inBar == std::floor(inBar)) return 0.85;
  return 0.78;
}

// Every note of a plucked voice has its own pick noise, yet the same one on every run.
std::uint64_t pickSeed(double time, int pitch) {
  // Whole milliseconds times 131 plus the pitch: pitch 62 at 1.5 s gives 1500 * 131 + 62 = 196562.
  return static_cast<std::uint64_t>(std::floor(time * 1000.0)) * 131u +
         static_cast<std::uint64_t>(pitch);
}

// A bell-like voice: its settings make the instrument.
void playBell(Signal& part, const Score& score, double time, int pitch, double amp,
              const BellDef& def) {
  addBell(part, score.rate(), time, midiToHz(pitch), amp, def);
}

// A plucked voice, its string damped when the note ends.
void playPluck(Signal& part, const Score& score, double time, int pitch, double length, double amp,
               PluckDef def) {
  // The preset's length is extra ringing time after the written note: 0.5 s with a preset of 0.05
  // plays 0.55 s. def is a copy, so the preset itself stays unchanged.
  def.length = length + def.length;
  def.seed += pickSeed(time, pitch);
  addPluck(part, score.rate(), time, midiToHz(pitch), amp, def);
}

void append(std::vector<Chord>& to, const std::vector<Chord>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

// Leaves a gap from beat 96 to 128, where the quiet section lies.
std::vector<Chord> Sections::fullBand() const {
  std::vector<Chord> out = tune;
  append(out, variation);
  append(out, bridge);
  append(out, back);
  return out;
}

// The quiet chords come last, out of time order; the players here place each chord by its own
// beat, so order does not matter to them.
std::vector<Chord> Sections::all() const {
  std::vector<Chord> out = fullBand();
  append(out, quiet);
  return out;
}

Sections sections(std::string_view tune, std::string_view variation, std::string_view bridge,
                  std::string_view quiet, std::string_view back, int lowest) {
  // Sections start 32 beats apart, eight bars of four. The values fill the struct by position, so
  // they must follow its field order.
  return {progression(0, tune, lowest), progression(32, variation, lowest),
          progression(64, bridge, lowest), progression(96, quiet, lowest),
          progression(kReturnBeat, back, lowest)};
}

Lines lines(std::string_view tune, std::string_view variation, std::string_view bridge,
            std::string_view quiet) {
  // No line is needed for the return: playLead shifts the tune there.
  return {phrase(0, tune), phrase(32, variation), phrase(64, bridge), phrase(96, quiet)};
}

void playLead(Signal& part, const Score& score, const Lines& lines, Voice voice, double amp,
              double quietAmp) {
  playLine(part, score, lines.tune, voice, amp);
  playLine(part, score, lines.variation, voice, amp);
  playLine(part, score, lines.quiet, voice, quietAmp);
  // Same pitches, moved 128 beats later, so a change to the tune also changes its return.
  playLine(part, score, shifted(lines.tune, kReturnBeat, 0), voice, amp);
}

void playLine(Signal& part, const Score& score, const std::vector<Note>& notes, Voice voice,
              double amp) {
  for (const Note& n : notes) {
    // The weight comes from the note's beat in the piece, so a shift by whole bars keeps the
    // accents.
    voice(part, score, score.at(n.beat), n.pitch, score.at(n.length), amp * beatWeight(n.beat));
  }
}

void playBroken(Signal& part, const Score& score, const std::vector<Chord>& chords,
                const std::vector<int>& order, double stepBeats, int octave, Voice voice,
                double amp) {
  for (const Chord& c : chords) {
    // Rounds to the nearest whole step, so a quotient just under an integer does not lose its last
    // note. The pattern starts afresh on each chord.
    const auto steps = static_cast<std::size_t>(std::floor(c.length / stepBeats + 0.5));
    for (std::size_t i = 0; i < steps; ++i) {
      // order must hold at least one index and no negative ones, as it is used as a divisor and
      // cast to unsigned.
      const std::size_t index = static_cast<std::size_t>(order[i % order.size()]);
      // Indices past the chord's last note climb an octave per wrap: on a three-note chord, index
      // 4 is the second note 12 semitones up.
      const int pitch = c.pitches[index % c.pitches.size()] + 12 * octave +
                        12 * static_cast<int>(index / c.pitches.size());
      const double beat = c.beat + stepBeats * static_cast<double>(i);
      voice(part, score, score.at(beat), pitch, score.at(stepBeats), amp * beatWeight(beat));
    }
  }
}

void playPads(Signal& part, const Score& score, const std::vector<Chord>& chords, double amp,
              const PadDef& def) {
  for (const Chord& c : chords) {
    addPad(part, score.rate(), score.at(c.beat), score.at(c.length), chordHz(c.pitches), amp, def);
  }
}

void playBass(Signal& part, const Score& score, const std::vector<Chord>& chords,
              const std::vector<BassStep>& pattern, double amp) {
  for (const Chord& c : chords) {
    for (double barStart = 0.0; barStart < c.length; barStart += 4.0) {
      for (const BassStep& step : pattern) {
        // Cuts the pattern at the chord's end: in a six-beat chord the second bar starts at 4, so
        // a step on beat 2 would fall on 6 and is dropped. Only starts are checked; a note may
        // ring past the end.
        if (barStart + step.beat >= c.length) continue;
        const double beat = c.beat + barStart + step.beat;
        addBass(part, score.rate(), score.at(beat), midiToHz(c.root + step.interval),
                score.at(step.length), amp * beatWeight(beat));
      }
    }
  }
}

void playDrums(Signal& part, const Score& score, int fromBar, int toBar, std::string_view bar,
               Stroke stroke, double amp, std::uint64_t seed) {
  for (int b = fromBar; b < toBar; ++b) {
    for (std::size_t i = 0; i < bar.size(); ++i) {
      const char c = bar[i];
      if (c == '.') continue;
      // Any character other than 'X', 'x' and '.' counts as a ghost stroke.
      const double level = c == 'X' ? 1.0 : (c == 'x' ? 0.7 : 0.4);
      // Bars count from 0: the ninth character of bar 24 falls on beat 96 + 2 = 98.
      const double beat = 4.0 * b + 0.25 * static_cast<double>(i);
      // Each sounded stroke takes the next seed and rests take none, so adding a stroke changes
      // the seeds of all later ones in the call.
      stroke(part, score.rate(), score.at(beat), amp * level, seed++);
    }
  }
}

// The length is unnamed because it is ignored: the parameter is there only to fit Voice.
void marimbaVoice(Signal& part, const Score& score, double time, int pitch, double, double amp) {
  addMarimba(part, score.rate(), time, midiToHz(pitch), amp);
}

void celestaVoice(Signal& part, const Score& score, double time, int pitch, double, double amp) {
  playBell(part, score, time, pitch, amp,
           {.ratio = 4.0, .index = 1.1, .t60 = 1.6, .indexT60 = 0.12});
}

void pianoVoice(Signal& part, const Score& score, double time, int pitch, double, double amp) {
  // FM with a 1:1 ratio gives a soft, rounded tine.
  playBell(part, score, time, pitch, amp,
           {.ratio = 1.0, .index = 1.4, .t60 = 1.8, .indexT60 = 0.5});
}

void guitarVoice(Signal& part, const Score& score, double time, int pitch, double length,
                 double amp) {
  playPluck(part, score, time, pitch, length, amp,
            {.brightness = 0.45, .t60 = 1.8, .length = 0.05, .seed = 0});
}

// Shares the guitar's path with other settings; its seed of 7 is an offset added to the note's own
// pick seed.
void oudVoice(Signal& part, const Score& score, double time, int pitch, double length, double amp) {
  playPluck(part, score, time, pitch, length, amp,
            {.brightness = 0.7, .t60 = 1.1, .length = 0.03, .seed = 7});
}

void fluteVoice(Signal& part, const Score& score, double time, int pitch, double length,
                double amp) {
  // Unlike the struck and bell voices, this one passes the written length on.
  addLead(part, score.rate(), time, midiToHz(pitch), length, amp, {.seed = pickSeed(time, pitch)});
}

}  // namespace pelloran::soundmaker
