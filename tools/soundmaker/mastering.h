#pragma once

#include <cstddef>
#include <vector>

namespace pelloran::soundmaker {

/// A mono signal in [-1, 1] at some sample rate.
using Signal = std::vector<double>;

/// Number of samples in a duration.
std::size_t samplesFor(double seconds, int sampleRate);
/// Largest absolute sample.
double peakOf(const Signal& s);
/// Root mean square level.
double rmsOf(const Signal& s);
/// Scales so the peak sits at the given level in dBFS.
void normalisePeak(Signal& s, double peakDb);
/// Scales so the RMS level sits at rmsDb.
void normaliseRms(Signal& s, double rmsDb);
/// Turns a loop down around its loudest moments so no peak passes ceilingDb: a smooth gain
/// curve that leans in a few milliseconds ahead of each peak, computed round the loop so the
/// seam is treated like any other moment.
void limitLoop(Signal& s, int sampleRate, double ceilingDb);
/// Raised-cosine fade in over the first seconds and fade out over the last, so an effect starts
/// and ends on silence without a click.
void fadeEdges(Signal& s, int sampleRate, double inSec, double outSec);
/// Makes a seamless loop of loopSamples: whatever rings past the end (note tails, reverb) is
/// mixed back onto the start, as it would be when the loop plays again.
void foldIntoLoop(Signal& s, std::size_t loopSamples);
/// Removes any DC offset (a loop that drifts would click on the seam after a volume change).
void removeDc(Signal& s);

}  // namespace pelloran::soundmaker
