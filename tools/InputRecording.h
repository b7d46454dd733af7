#pragma once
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

  nlohmann::json ToJson() const;
  // Throws LevelAuthoringError naming the file and the field.
  static InputRecording FromJson(const nlohmann::json& json, const std::string& file);
  static InputRecording Load(const std::filesystem::path& file);
  void Save(const std::filesystem::path& file) const;

  // What a replay must reach again: the level, its outcome, the bottles left, progress.
  static std::string EndState(engine::World& world);
};

}  // namespace tools
