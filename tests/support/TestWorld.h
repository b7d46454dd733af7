#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/l10n/Localization.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"

namespace testing_support {

// A headless world on a manual clock: every Step advances game, unscaled and wall-clock
// time by the same fixed dt, so runs are deterministic.
class TestWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  TestWorld() : TestWorld(engine::AssetStore::DefaultRoot()) {}
  explicit TestWorld(const std::filesystem::path& contentRoot)
      : assets(std::make_unique<engine::AssetStore>(contentRoot)),
        prefs(std::make_unique<engine::MemoryPreferenceStore>()),
        localization(std::make_unique<engine::Localization>(*assets)) {
    engine::WorldServices s;
    s.clock = &clock;
    s.assets = assets.get();
    s.prefs = prefs.get();
    s.localization = localization.get();
    world = std::make_unique<engine::World>(s);
    world->GetRandom().SetSeed(12345);
  }

  void Step(float dt = kDt) {
    clock.Advance(dt);
    world->Step(dt);
  }
  void StepFrames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  void StepSeconds(double seconds, float dt = kDt) {
    int n = static_cast<int>(seconds / dt + 0.5);
    StepFrames(n, dt);
  }

  // A finger down and up between two frames at a screen point (pixels, origin bottom
  // left), then one frame so everyone sees it.
  void Tap(glm::vec2 screenPoint) {
    world->GetInput().QueuePointerDown(screenPoint);
    world->GetInput().QueuePointerUp(screenPoint);
    Step();
  }
  // Taps where the main camera shows the world point; false when no camera or behind it.
  bool TapWorldPoint(const glm::vec3& point) {
    engine::Camera* camera = engine::Camera::Main(*world);
    if (!camera) return false;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    if (screen.z <= 0) return false;
    Tap({screen.x, screen.y});
    return true;
  }
  bool TapObject(engine::Object& object) { return TapWorldPoint(object.GetTransform().Position()); }

  engine::World& operator*() { return *world; }
  engine::World* operator->() { return world.get(); }

  engine::ManualClock clock;
  std::unique_ptr<engine::AssetStore> assets;
  std::unique_ptr<engine::MemoryPreferenceStore> prefs;
  std::unique_ptr<engine::Localization> localization;
  std::unique_ptr<engine::World> world;
};

// Collects log lines for the life of the scope.
class LogCapture {
 public:
  LogCapture() {
    _previous = engine::Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(_previous)); }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink _previous;
};

}  // namespace testing_support
