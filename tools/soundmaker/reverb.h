#pragma once

#include <vector>

#include "tools/soundmaker/mastering.h"

namespace pelloran::soundmaker {

/// Settings of the small room reverb.
struct ReverbDef {
  double roomSize = 0.8;  ///< comb feedback, 0..0.98: longer tail when larger
  double damping = 0.3;   ///< high-frequency loss in the tail, 0..1
  double wet = 0.25;      ///< level of the reverberated signal
  double dry = 1.0;       ///< level of the direct signal
};

/// Returns the signal through a mono Schroeder reverb (parallel damped combs, then allpasses).
std::vector<double> applyReverb(const std::vector<double>& in, int sampleRate,
                                const ReverbDef& def);

/// Returns only the reverberation of a mono send, in stereo: the right channel's delays are a
/// little longer than the left's, so the two tails are alike in colour but do not coincide.
Stereo applyStereoReverb(const std::vector<double>& send, int sampleRate, const ReverbDef& def);

/// Adds echoes: the signal repeated every delaySec, each repeat feedback times quieter.
void addEcho(std::vector<double>& signal, int sampleRate, double delaySec, double feedback,
             double level);

}  // namespace pelloran::soundmaker
