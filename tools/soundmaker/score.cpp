#include "tools/soundmaker/score.h"

#include "tools/soundmaker/dsp_math.h"

namespace pelloran::soundmaker {

std::vector<double> chordHz(const std::vector<int>& pitches) {
  std::vector<double> out;
  for (int p : pitches) out.push_back(midiToHz(p));
  return out;
}

Score::Score(int rate, double tempo, int bars, double tailSec)
    : sampleRate(rate), bpm(tempo), loopSamples(samplesFor(bars * 4.0 * 60.0 / tempo, rate)) {
  const std::size_t total = loopSamples + samplesFor(tailSec, rate);
  wet.assign(total, 0.0);
  dry.assign(total, 0.0);
}

Signal Score::mix(const ReverbDef& reverb) const {
  Signal out = applyReverb(wet, sampleRate, reverb);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += dry[i];
  return out;
}

Signal Score::finishLoop(const ReverbDef& reverb, double rmsDb, double ceilingDb) {
  Signal out = mix(reverb);
  // Whatever is still ringing at the very end of the tail room is far below hearing; fading it
  // keeps the fold from carrying even that tiny step onto the start.
  const std::size_t n = out.size();
  const std::size_t fade = samplesFor(0.25, sampleRate);
  for (std::size_t i = 0; i < fade; ++i) {
    out[n - 1 - i] *=
        0.5 - 0.5 * cosTurns(0.5 * static_cast<double>(i) / static_cast<double>(fade));
  }
  foldIntoLoop(out, loopSamples);
  removeDc(out);
  normaliseRms(out, rmsDb);
  limitLoop(out, sampleRate, ceilingDb);
  return out;
}

Signal Score::finishOneShot(const ReverbDef& reverb, double peakDb) {
  Signal out = mix(reverb);
  fadeEdges(out, sampleRate, 0.0005, 0.3);
  normalisePeak(out, peakDb);
  return out;
}

}  // namespace pelloran::soundmaker
