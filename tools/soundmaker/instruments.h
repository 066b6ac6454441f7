#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundmaker/mastering.h"

namespace pelloran::soundmaker {

// Each instrument adds one note into a signal at a start time (seconds); notes running past
// the end of the signal are cut there, so callers leave room for tails.

/// One decaying sinusoid of a struck object.
struct Mode {
  double freq = 440.0;  ///< Hz
  double amp = 1.0;     ///< relative level
  double t60 = 1.0;     ///< seconds to fall by 60 dB
};

/// A struck object as a sum of decaying modes (bars, glass, wood), with a short soft attack.
void addModes(Signal& s, int sampleRate, double start, const std::vector<Mode>& modes, double amp,
              double attackSec = 0.0015);

/// A marimba-like bar: a warm fundamental and the bar's overtones at 4 and 10 times.
void addMarimba(Signal& s, int sampleRate, double start, double freq, double amp);

/// Settings of a plucked string.
struct PluckDef {
  double brightness = 0.5;  ///< 0 dull .. 1 bright pick
  double t60 = 2.0;         ///< ring time in seconds
  double length = 0.0;      ///< seconds before the string is damped; 0 lets it ring
  std::uint64_t seed = 1;   ///< noise of the pick
};
/// A plucked string (Karplus-Strong: a noise burst circulating through a damped delay line).
void addPluck(Signal& s, int sampleRate, double start, double freq, double amp,
              const PluckDef& def);

/// Settings of an FM bell.
struct BellDef {
  double ratio = 3.5;     ///< modulator to carrier frequency
  double index = 2.0;     ///< modulation depth at the strike
  double t60 = 2.5;       ///< ring time of the tone
  double indexT60 = 0.6;  ///< how fast the bright strike mellows
};
/// A bell or celesta tone by frequency modulation.
void addBell(Signal& s, int sampleRate, double start, double freq, double amp, const BellDef& def);

/// Settings of a sustained pad chord.
struct PadDef {
  double attack = 0.8;       ///< seconds of swell
  double release = 1.2;      ///< seconds of fade after the chord's length
  double brightness = 0.5;   ///< 0 pure sine .. 1 full saw
  double detuneCents = 7.0;  ///< spread of the two voices of each note
};
/// A soft pad of several notes held for length seconds.
void addPad(Signal& s, int sampleRate, double start, double length,
            const std::vector<double>& freqs, double amp, const PadDef& def);

/// Settings of a breathy, sustained lead (a flute or a soft whistle).
struct LeadDef {
  double attack = 0.06;        ///< seconds to full tone
  double release = 0.18;       ///< seconds of fade after the note's length
  double vibratoCents = 14.0;  ///< depth of the vibrato once it has grown in
  double vibratoHz = 5.2;
  double vibratoDelay = 0.25;  ///< seconds of straight tone before the vibrato
  double breath = 0.015;       ///< level of the air noise beside the tone
  std::uint64_t seed = 1;
};
/// A sustained lead note with vibrato, held for length seconds.
void addLead(Signal& s, int sampleRate, double start, double freq, double length, double amp,
             const LeadDef& def);

/// A round bass note with a plucked envelope, held for length seconds.
void addBass(Signal& s, int sampleRate, double start, double freq, double length, double amp);

/// The deep open stroke of a hand drum.
void addDrumLow(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed);
/// The sharp rim stroke of a hand drum.
void addDrumHigh(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed);
/// A short shaker or brush tick.
void addShaker(Signal& s, int sampleRate, double start, double amp, std::uint64_t seed);
/// A breath of band-passed noise swelling in and out over length seconds (wind, air).
void addAir(Signal& s, int sampleRate, double start, double length, double centreHz, double amp,
            std::uint64_t seed);

}  // namespace pelloran::soundmaker
