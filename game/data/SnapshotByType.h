#pragma once
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/data/Fields.h"
#include "game/data/AudioMixerSnapshotType.h"

namespace game {

// The mixer snapshot for one state; a missing snapshot leaves the mixer as it is.
struct SnapshotByType {
  AudioMixerSnapshotType Type = AudioMixerSnapshotType::None;
  engine::AudioMixerSnapshot Snapshot;
  void Visit(engine::Fields& f) {
    f("Type", Type);
    f("Snapshot", Snapshot);
  }
};

}  // namespace game
