#include "tools/soundmaker/score.h"

#include <cassert>
#include <charconv>
#include <string>

#include "tools/soundmaker/dsp_math.h"

namespace pelloran::soundmaker {
namespace {

// Semitones above C of each letter.
int letterOffset(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      assert(false && "not a note letter");
      return 0;
  }
}

// Reads "C", "F#", "Bb" at text[at]: semitones above C, moving `at` past it.
int readPitchClass(std::string_view text, std::size_t& at) {
  int pc = letterOffset(text[at++]);
  if (at < text.size() && text[at] == '#') {
    ++pc;
    ++at;
  } else if (at < text.size() && text[at] == 'b') {
    --pc;
    ++at;
  }
  return pc;
}

double readNumber(std::string_view text) {
  // from_chars for double is exact and locale-free; a leading '.' is allowed for brevity.
  // Built by appending: `"0" + std::string(text)` trips GCC 12's -Wrestrict at -O3 inside
  // std::operator+(const char*, std::string&&), where nothing overlaps (GCC bug 105329).
  std::string padded = text.front() == '.' ? "0" : "";
  padded += text;
  double value = 0.0;
  [[maybe_unused]] const auto result =
      std::from_chars(padded.data(), padded.data() + padded.size(), value);
  assert(result.ec == std::errc() && "malformed length");
  return value;
}

template <class Each>
void forEachToken(std::string_view text, Each each) {
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > at) {
      const std::string_view token = text.substr(at, end - at);
      const std::size_t colon = token.find(':');
      assert(colon != std::string_view::npos && "token without a length");
      each(token.substr(0, colon), readNumber(token.substr(colon + 1)));
    }
    at = end;
  }
}

std::vector<int> chordIntervals(std::string_view quality) {
  if (quality.empty()) return {0, 4, 7};
  if (quality == "m") return {0, 3, 7};
  if (quality == "7") return {0, 4, 7, 10};
  if (quality == "m7") return {0, 3, 7, 10};
  if (quality == "maj7") return {0, 4, 7, 11};
  if (quality == "sus2") return {0, 2, 7};
  if (quality == "sus4") return {0, 5, 7};
  if (quality == "dim") return {0, 3, 6};
  if (quality == "add9") return {0, 4, 7, 14};
  assert(false && "unknown chord quality");
  return {0, 4, 7};
}

}  // namespace

std::vector<double> chordHz(const std::vector<int>& pitches) {
  std::vector<double> out;
  for (int p : pitches) out.push_back(midiToHz(p));
  return out;
}

std::vector<Note> phrase(double startBeat, std::string_view text) {
  std::vector<Note> notes;
  double beat = startBeat;
  forEachToken(text, [&](std::string_view name, double length) {
    if (name != "r") {
      std::size_t at = 0;
      const int pc = readPitchClass(name, at);
      const int octave = static_cast<int>(readNumber(name.substr(at)));
      notes.push_back({beat, length, 12 * (octave + 1) + pc});
    }
    beat += length;
  });
  return notes;
}

std::vector<Chord> progression(double startBeat, std::string_view text, int lowest) {
  std::vector<Chord> chords;
  double beat = startBeat;
  forEachToken(text, [&](std::string_view name, double length) {
    const std::size_t slash = name.find('/');
    const std::string_view symbol = name.substr(0, slash);
    std::size_t at = 0;
    const int pc = readPitchClass(symbol, at);
    Chord chord;
    chord.beat = beat;
    chord.length = length;
    // Voiced upwards from the lowest note: the root's nearest octave at or above it.
    const int base = lowest + ((pc - lowest) % 12 + 12) % 12;
    for (int interval : chordIntervals(symbol.substr(at))) chord.pitches.push_back(base + interval);
    int bassPc = pc;
    if (slash != std::string_view::npos) {
      std::size_t b = 0;
      bassPc = readPitchClass(name.substr(slash + 1), b);
    }
    chord.root = lowest - 12 + ((bassPc - lowest) % 12 + 12) % 12;
    chords.push_back(chord);
    beat += length;
  });
  return chords;
}

std::vector<Note> shifted(std::vector<Note> notes, double beats, int semitones) {
  for (Note& n : notes) {
    n.beat += beats;
    n.pitch += semitones;
  }
  return notes;
}

Score::Score(int rate, double tempo, int bars, double tailSec)
    : sampleRate(rate),
      bpm(tempo),
      loopSamples(samplesFor(bars * 4.0 * 60.0 / tempo, rate)),
      totalSamples(loopSamples + samplesFor(tailSec, rate)) {}

Signal& Score::part(double pan, double send) {
  parts.push_back(Part{Signal(totalSamples, 0.0), pan, send});
  return parts.back().signal;
}

Stereo Score::mix(const ReverbDef& reverb) const {
  Signal sends(totalSamples, 0.0);
  Stereo out{Signal(totalSamples, 0.0), Signal(totalSamples, 0.0)};
  for (const Part& p : parts) {
    // Constant power: a part sounds as loud wherever it is placed.
    const double angle = (p.pan + 1.0) * 0.125;  // in turns, 0 … a quarter
    const double left = cosTurns(angle);
    const double right = sinTurns(angle);
    for (std::size_t i = 0; i < totalSamples; ++i) {
      const double x = p.signal[i];
      out.left[i] += x * left;
      out.right[i] += x * right;
      sends[i] += x * p.send;
    }
  }
  const Stereo wet = applyStereoReverb(sends, sampleRate, reverb);
  for (std::size_t i = 0; i < totalSamples; ++i) {
    out.left[i] += wet.left[i];
    out.right[i] += wet.right[i];
  }
  return out;
}

Stereo Score::finishLoop(const ReverbDef& reverb, double rmsDb, double ceilingDb) {
  Stereo out = mix(reverb);
  // Whatever is still ringing at the very end of the tail room is far below hearing; fading it
  // keeps the fold from carrying even that tiny step onto the start.
  const std::size_t fade = samplesFor(0.25, sampleRate);
  for (Signal* channel : {&out.left, &out.right}) {
    const std::size_t n = channel->size();
    for (std::size_t i = 0; i < fade; ++i) {
      (*channel)[n - 1 - i] *=
          0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fade));
    }
    foldIntoLoop(*channel, loopSamples);
    removeDc(*channel);
  }
  normaliseRms(out, rmsDb);
  limitLoop(out, sampleRate, ceilingDb);
  return out;
}

Stereo Score::finishOneShot(const ReverbDef& reverb, double peakDb) {
  Stereo out = mix(reverb);
  fadeEdges(out.left, sampleRate, 0.0005, 0.3);
  fadeEdges(out.right, sampleRate, 0.0005, 0.3);
  normalisePeak(out, peakDb);
  // A few milliseconds of silence first: a lossy coder smears the first note's attack a short
  // block backwards, and the file's very first samples must stay silent.
  const Signal lead(samplesFor(0.008, sampleRate), 0.0);
  out.left.insert(out.left.begin(), lead.begin(), lead.end());
  out.right.insert(out.right.begin(), lead.begin(), lead.end());
  return out;
}

}  // namespace pelloran::soundmaker
