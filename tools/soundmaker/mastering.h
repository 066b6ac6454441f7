#pragma once

#include <cstddef>
#include <vector>

namespace pelloran::soundmaker {

/// A mono signal in [-1, 1] at some sample rate.
using Signal = std::vector<double>;

/// Two channels of the same length.
struct Stereo {
  Signal left;
  Signal right;
};

/// Number of samples in a duration.
std::size_t samplesFor(double seconds, int sampleRate);
/// Largest absolute sample.
double peakOf(const Signal& s);
/// Root mean square level.
double rmsOf(const Signal& s);
/// Scales so the peak sits at the given level in dBFS.
void normalisePeak(Signal& s, double peakDb);
/// Scales both channels alike so the louder peak sits at peakDb.
void normalisePeak(Stereo& s, double peakDb);
/// Scales both channels alike so the RMS of the two together sits at rmsDb.
void normaliseRms(Stereo& s, double rmsDb);
/// Turns a stereo loop down around its loudest moments so no peak passes ceilingDb: a smooth
/// gain curve, one for both channels so the image does not move, that leans in a few
/// milliseconds ahead of each peak, computed round the loop so the seam is treated like any
/// other moment.
void limitLoop(Stereo& s, int sampleRate, double ceilingDb);
/// Raised-cosine fade in over the first seconds and fade out over the last, so an effect starts
/// and ends on silence without a click.
void fadeEdges(Signal& s, int sampleRate, double inSec, double outSec);
/// Makes a seamless loop of loopSamples: whatever rings past the end (note tails, reverb) is
/// mixed back onto the start, as it would be when the loop plays again.
void foldIntoLoop(Signal& s, std::size_t loopSamples);
/// Soft-clips a signal peaking near 1: tanh(drive x) / tanh(drive). Quiet parts come up by about
/// drive times against the peaks, as a compressor would bring them, with a little grit.
void saturate(Signal& s, double drive);
/// Removes any DC offset (a loop that drifts would click on the seam after a volume change).
void removeDc(Signal& s);

}  // namespace pelloran::soundmaker
