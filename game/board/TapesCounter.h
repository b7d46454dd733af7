#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/render/TextLabel3D.h"

namespace game {

// Prints how many tapes are left on the line, with a short caption in the player's
// language saying so.
class TapesCounter final : public engine::Component {
  ENGINE_COMPONENT(TapesCounter)
 public:
  void UpdateCount(int count);
  // Stands beyond the point where tapes come onto the track, `outward` (a unit direction
  // away from the track) by as much as a tape reaches from its centre, half that again
  // as a gap, and the labels' own room for three digits and the caption; the height stays
  // as authored.
  void StandBeyond(const glm::vec3& entry, const glm::vec3& outward, float tapeReach);
  void Visit(engine::Fields& f) override {
    f("_text", _text);
    f("_caption", _caption);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowCaption();
  void Place();
  // How far the label reaches from this object towards the track.
  float RoomTowardsTrack(const engine::TextLabel3D& label) const;

  engine::Ref<engine::TextLabel3D> _text;
  engine::Ref<engine::TextLabel3D> _caption;
  bool _placed = false;
  glm::vec3 _entry{0.0f};
  glm::vec3 _outward{1, 0, 0};
  float _tapeReach = 0;
};

}  // namespace game
