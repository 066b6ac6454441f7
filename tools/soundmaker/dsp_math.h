#pragma once

// Transcendental functions built from +, -, *, / and exact library calls only (floor, ldexp),
// so a sound renders to the same bits on every libm, compiler and optimisation level.

namespace pelloran::soundmaker {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

/// sin(2 pi turns): a sine whose argument is in cycles, the natural unit for oscillators.
double sinTurns(double turns);
/// cos(2 pi turns).
double cosTurns(double turns);
/// sin(x) for x in radians.
double dsin(double x);
/// cos(x) for x in radians.
double dcos(double x);
/// e to the power x; 0 below -745.
double dexp(double x);
/// 2 to the power x.
double dexp2(double x);
/// Hyperbolic tangent, used as a soft limiter.
double dtanh(double x);
/// Frequency in Hz of a MIDI note number (69 is A at 440 Hz); fractional notes detune.
double midiToHz(double note);
/// Linear gain of a level in decibels.
double dbToGain(double db);

}  // namespace pelloran::soundmaker
