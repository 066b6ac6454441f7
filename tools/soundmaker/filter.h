#pragma once

namespace pelloran::soundmaker {

/// State-variable filter (trapezoidal form): stable at any cutoff below Nyquist, so the cutoff
/// may sweep sample by sample.
class Svf {
 public:
  /// The three outputs of one step.
  struct Out {
    double low = 0.0;
    double band = 0.0;
    double high = 0.0;
  };
  /// Sets cutoff (Hz) and resonance (q; 0.707 is flat) for a sample rate.
  void set(double cutoffHz, double q, double sampleRate);
  /// Filters one sample.
  Out step(double in);

 private:
  double g = 0.0;
  double k = 1.414;
  double ic1 = 0.0;
  double ic2 = 0.0;
};

/// One-pole low-pass: a gentle 6 dB/octave roll-off.
class OnePole {
 public:
  /// Sets the cutoff in Hz for a sample rate.
  void set(double cutoffHz, double sampleRate);
  /// Filters one sample.
  double step(double in);

 private:
  double a = 1.0;
  double y = 0.0;
};

}  // namespace pelloran::soundmaker
