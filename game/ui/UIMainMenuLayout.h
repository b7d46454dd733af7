#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace game {

// Lays the main menu out on the screen it has, from the text as it is laid out in the
// current language: the title and subtitle on a plate under the top row of buttons, the
// Play button, the upgrade and the level above the trophy road, and the road's marker
// framed in the band between. The road's numbers keep clear of all of it.
class UIMainMenuLayout final : public engine::Component {
  ENGINE_COMPONENT(UIMainMenuLayout)
 public:
  // Screen rectangles (pixels, y up) of what the menu shows, the last layout's.
  const std::vector<engine::UIRect>& Occupied() const { return _occupied; }
  // The band between the title plate and the level, in screen pixels.
  engine::UIRect RoadBand() const { return _band; }

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void LateUpdate() override;

 private:
  // The canvas size and the text's size in canvas units.
  glm::vec2 TextSize(const engine::TextLabel& label, float width, float scale) const;
  // Lays the parts out in canvas units of a canvas `size` big; returns false without one.
  bool LayOut(glm::vec2 size, float scale);
  void Occupy(const engine::RectTransform& rect);
  void Claim(glm::vec2 canvas, glm::vec2 size, float from, float scale);

  engine::Ref<engine::RectTransform> _plate;
  engine::Ref<engine::TextLabel> _title;
  engine::Ref<engine::RectTransform> _titleShadow;
  engine::Ref<engine::TextLabel> _subtitle;
  engine::Ref<engine::RectTransform> _play;
  engine::Ref<engine::RectTransform> _upgrade;
  engine::Ref<engine::RectTransform> _level;
  engine::Ref<engine::TextLabel> _levelText;
  // What the title stays under (the top row) and the stack stays above (the trophy road).
  std::vector<engine::Ref<engine::RectTransform>> _above;
  engine::Ref<engine::RectTransform> _below;
  float _margin = 40;   // from the screen's sides, canvas units
  float _gap = 24;      // between parts
  float _padding = 28;  // inside the plate
  float _maxPlateWidth = 1160;
  glm::vec2 _shadowOffset{6, -6};
  // Where the marker's node shows in the band, as a share of its height from the bottom.
  float _markerHeight = 0.15f;

  std::vector<engine::UIRect> _occupied;
  engine::UIRect _band;
};

}  // namespace game
