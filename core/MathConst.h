#pragma once

// World conventions shared by every subsystem: Y up, plan in x-z, lengths in inches, stored
// angles in degrees while every math operation takes radians.

// Stands for "no value yet", "nothing hit" and "infinitely far".
inline constexpr float kNone = 9999999.0f;
// Searches over squared distances start here (9999999 squared, as a float).
inline constexpr float kNoneSquared = kNone * kNone;
// The general zero of lengths, parameters and direction determinants.
inline constexpr float kEpsilon = 1e-5f;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kHalfPi = 1.5707964f;
inline constexpr float kTwoPi = 6.28318530717959f;

// Ray probes that look for the ground run between these heights.
inline constexpr float kGroundProbeTop = 7200.0f;
inline constexpr float kGroundProbeBottom = -7200.0f;
