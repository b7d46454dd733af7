#pragma once

namespace engine {
class World;
}

namespace game {

// The on/off switch of the world bend: the global render keyword "BEND_ON" that every
// scene shader reads when the frame is drawn. The UI state machine and the game manager
// both switch it here, so there is one place that decides.
class WorldBend {
 public:
  static constexpr const char* kKeyword = "BEND_ON";

  static void SetBendOn(engine::World& world, bool on);
  static bool IsBendOn(engine::World& world);
};

}  // namespace game
