#pragma once
#include <cmath>

namespace engine {

// Mixer volumes are authored in decibels; at or below this the signal is cut to nothing.
inline constexpr float SilenceDecibels = -80.0f;

inline float DecibelsToGain(float decibels) {
  if (decibels <= SilenceDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

inline float GainToDecibels(float gain) {
  if (gain <= 0.0f) return SilenceDecibels;
  float db = 20.0f * std::log10(gain);
  return db < SilenceDecibels ? SilenceDecibels : db;
}

}  // namespace engine
