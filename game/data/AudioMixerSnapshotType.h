#pragma once
#include "engine/data/Fields.h"

namespace game {

// Bit flags: the manager's current state may hold Default and Menu at once.
enum class AudioMixerSnapshotType : int {
  None = 0,
  Default = 1,
  Menu = 2,
  Resume = 4,
};

constexpr AudioMixerSnapshotType operator|(AudioMixerSnapshotType a, AudioMixerSnapshotType b) {
  return static_cast<AudioMixerSnapshotType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AudioMixerSnapshotType operator&(AudioMixerSnapshotType a, AudioMixerSnapshotType b) {
  return static_cast<AudioMixerSnapshotType>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr AudioMixerSnapshotType operator~(AudioMixerSnapshotType a) {
  return static_cast<AudioMixerSnapshotType>(~static_cast<int>(a));
}
constexpr bool HasFlag(AudioMixerSnapshotType set, AudioMixerSnapshotType flag) {
  return (set & flag) == flag;
}

}  // namespace game

// Names by value; 3 is the combination the manager holds while a menu is open.
ENGINE_ENUM_NAMES(game::AudioMixerSnapshotType, "None", "Default", "Menu", "Default, Menu",
                  "Resume")
