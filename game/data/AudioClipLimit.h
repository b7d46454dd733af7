#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/data/Fields.h"

namespace game {

// How many copies of a clip may sound at once; the clip is matched by its name.
struct AudioClipLimit {
  engine::AssetRef<engine::AudioClip> AudioClip;
  int Limit = 0;
  void Visit(engine::Fields& f) {
    f("AudioClip", AudioClip);
    f("Limit", Limit);
    // A limit needs a name to match.
    if (f.IsReading() && !AudioClip) f.Reject("AudioClip", "expected the clip to limit");
  }
};

}  // namespace game
