#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"

namespace engine {
class World;
}

namespace tools {

// A run as a bug report: the seed, where it started, the screen, every frame's step and
// every input event with the frame that latched it. Replayed on the same content and a
// fresh data folder, it plays the same game.
struct InputRecording {
  struct Event {
    int frame = 0;
    engine::InputEvent event;
  };
  unsigned long long seed = 0;
  std::string scene;
  std::string level;
  int screenWidth = 0, screenHeight = 0;
  float pixelScale = 1;
  std::vector<float> steps;  // one per frame
  std::vector<Event> events;

  // The most a recording holds, so that every recording the game writes it also reads back
  // (files are read whole, and these keep one under the read limit): 2,000,000 frames are
  // over nine hours at 60 frames a second.
  static constexpr size_t kMaxFrames = 2000000;
  static constexpr size_t kMaxEvents = 500000;
  static constexpr std::uintmax_t kMaxFileBytes = 128u << 20;

  // Add a frame's step or an event while the recording has room; once it is full nothing
  // more is added and it stays a whole start of the run, which replays as that run did.
  void AddStep(float step);
  void AddEvent(int frame, const engine::InputEvent& event);
  bool Full() const { return _full; }

  nlohmann::json ToJson() const;
  // Throws LevelAuthoringError naming the file and the field.
  static InputRecording FromJson(const nlohmann::json& json, const std::string& file);
  static InputRecording Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file) const;

  // What a replay must reach again: the level, its outcome, the bottles left, progress.
  static std::string EndState(engine::World& world);

 private:
  bool _full = false;
};

}  // namespace tools
