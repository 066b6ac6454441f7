/*
 * Adds room sound and echoes to finished signals. Each input sample feeds six combs side by side,
 * and their sum runs through three allpasses in turn; stereo repeats this with longer delays for
 * the right. Outputs are as long as their inputs, so a caller who wants the tail must leave
 * silence for it at the end.
 */
#include "tools/soundmaker/reverb.h"

#include <array>
#include <cstddef>

namespace pelloran::soundmaker {
namespace {

// Delay lengths (in samples at 44.1 kHz) chosen mutually prime so the echoes do not pile up.
constexpr std::array<int, 6> kCombDelays{1557, 1617, 1491, 1422, 1277, 1356};
constexpr std::array<int, 3> kAllpassDelays{556, 441, 341};

// Rounds down: 1557 at 22050 Hz gives 778.
int scaled(int delay44k, int sampleRate) {
  return static_cast<int>(static_cast<long long>(delay44k) * sampleRate / 44100);
}

// A delay line whose output returns to its input through a one-pole low-pass, so high frequencies
// die away sooner. The length must be at least 1. A steady tone passes the low-pass unchanged, so
// feedback must stay below 1 for the tail to decay.
class Comb {
 public:
  explicit Comb(int length) : buffer(static_cast<std::size_t>(length), 0.0) {}
  double step(double in, double feedback, double damping) {
    // Read before the slot is overwritten: this is what went in one full buffer length ago.
    const double out = buffer[pos];
    filtered = out * (1.0 - damping) + filtered * damping;
    buffer[pos] = in + filtered * feedback;
    pos = (pos + 1) % buffer.size();
    return out;
  }

 private:
  std::vector<double> buffer;
  std::size_t pos = 0;
  double filtered = 0.0;
};

// Thickens the echoes: a single 1 comes out as -0.5 at once, then as 1, 0.5, 0.25 at each further
// buffer length.
class Allpass {
 public:
  explicit Allpass(int length) : buffer(static_cast<std::size_t>(length), 0.0) {}
  double step(double in) {
    const double delayed = buffer[pos];
    const double out = delayed - in * 0.5;
    buffer[pos] = in + delayed * 0.5;
    pos = (pos + 1) % buffer.size();
    return out;
  }

 private:
  std::vector<double> buffer;
  std::size_t pos = 0;
};

// Runs the send through one channel's combs and allpasses, every delay `spread` samples longer.
std::vector<double> reverberate(const std::vector<double>& in, int sampleRate, int spread,
                                const ReverbDef& def) {
  // Built afresh on each call, so no tail carries over from an earlier signal.
  std::vector<Comb> combs;
  for (int d : kCombDelays) combs.emplace_back(scaled(d, sampleRate) + spread);
  std::vector<Allpass> allpasses;
  for (int d : kAllpassDelays) allpasses.emplace_back(scaled(d, sampleRate) + spread);

  std::vector<double> out(in.size(), 0.0);
  // Leaves headroom for the combs' build-up: at roomSize 0.8 a steady 1 grows to 5 in each comb,
  // 30 in the six, and 1.5 after this gain.
  const double inputGain = 0.05;
  for (std::size_t i = 0; i < in.size(); ++i) {
    double wet = 0.0;
    for (Comb& c : combs) wet += c.step(in[i] * inputGain, def.roomSize, def.damping);
    for (Allpass& a : allpasses) wet = a.step(wet);
    out[i] = wet * def.wet * 3.0;
  }
  return out;
}

// Right-channel delays are this much longer (samples at 44.1 kHz), as in common stereo designs.
constexpr int kStereoSpread44k = 23;

}  // namespace

std::vector<double> applyReverb(const std::vector<double>& in, int sampleRate,
                                const ReverbDef& def) {
  std::vector<double> out = reverberate(in, sampleRate, 0, def);
  for (std::size_t i = 0; i < in.size(); ++i) out[i] += in[i] * def.dry;
  return out;
}

// Ignores def.dry; the caller mixes in the direct sound itself.
Stereo applyStereoReverb(const std::vector<double>& send, int sampleRate, const ReverbDef& def) {
  return Stereo{reverberate(send, sampleRate, 0, def),
                reverberate(send, sampleRate, scaled(kStereoSpread44k, sampleRate), def)};
}

// The first repeat sounds at level and later ones shrink by feedback: 0.4 and 0.5 give 0.4, 0.2,
// 0.1. Feedback must not be zero, as the last step divides by it.
void addEcho(std::vector<double>& signal, int sampleRate, double delaySec, double feedback,
             double level) {
  const auto delay = static_cast<std::size_t>(delaySec * sampleRate);
  if (delay == 0 || delay >= signal.size()) return;
  std::vector<double> line(signal.size(), 0.0);
  for (std::size_t i = delay; i < signal.size(); ++i) {
    line[i] = (signal[i - delay] + line[i - delay]) * feedback;
  }
  for (std::size_t i = 0; i < signal.size(); ++i) signal[i] += line[i] * level / feedback;
}

}  // namespace pelloran::soundmaker
