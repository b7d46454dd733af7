#pragma once

namespace tools {

// The most a level may hold, for every tool that reads one. The solver's state keeps a bit
// per bottle and a slot per usable cell; the rest keep the written template, and every
// loop over pairs, small. Readers count as they read, so an oversized file fails before
// anything is built for it.
struct LevelLimits {
  static constexpr int kBottles = 64;
  static constexpr int kUsableCells = 16;
  static constexpr int kCells = 32;   // usable and locked together
  static constexpr int kLayers = 64;  // over all platforms
  static constexpr int kLocationsOnLayer = 64;
  static constexpr int kTapes = 4096;
  static constexpr int kCapacity = 100;  // tapes one bottle takes
  static constexpr int kBottleTapePieces = 16;
  static constexpr int kBlockers = kBottles - 1;  // of one bottle
  // Every place and distance along the track lies within this many units of the origin:
  // far beyond any board the camera shows, and near enough that the line's per-frame steps
  // still move a float.
  static constexpr float kExtent = 1000;
  static constexpr float kMinSpacing = 0.01f;  // between neighbouring tapes
  static constexpr float kMaxSpacing = 10;
};

}  // namespace tools
