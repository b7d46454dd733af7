#pragma once
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/Fields.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "game/data/ShakeConfiguration.h"
#include "game/data/SoundProfile.h"

namespace game {

// A staged failure moment for promotional videos: input held, the camera shakes, a sound,
// then the pop-up's first clip, a pause and its second clip before input comes back.
class FailPopup final : public engine::Component {
  ENGINE_COMPONENT(FailPopup)
 public:
  // For authored events (a hotkey, say).
  void PopUp();
  const std::vector<std::string>& AnimationClips() const { return _animationClips; }

  void Visit(engine::Fields& f) override {
    f("_cameraShake", _cameraShake);
    f("_sound", _sound);
    f("_image", _image);
    f("_timeToLive", _timeToLive);
  }
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;

 private:
  ShakeConfiguration _cameraShake;
  engine::AssetRef<SoundProfile> _sound;
  engine::Ref<engine::Image> _image;
  float _timeToLive = 1;
  engine::Ref<engine::ClipPlayer> _animation;
  std::vector<std::string> _animationClips;
  engine::Sequence _sequence;
};

}  // namespace game
