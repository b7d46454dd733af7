#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/UIRect.h"
#include "game/common/SceneSingleton.h"

namespace game {

// Keeps the road's node numbers readable. A number grows as it recedes, up to a limit, so
// that it stays at least a readable height on the screen, and fades with distance; it
// fades out where even grown it would be too small, where it would leave the screen, cover
// a nearer number or the marker, or lie under a part of the interface that the screen
// above the road reports. Faded-out numbers are not drawn.
class RoadLabels final : public engine::Component, public SceneSingleton<RoadLabels> {
  ENGINE_COMPONENT(RoadLabels)
 public:
  // Screen rectangles (pixels, y up) the numbers keep clear of until replaced.
  void KeepClearOf(std::vector<engine::UIRect> areas) { _keepClear = std::move(areas); }
  // The smallest height a number is drawn at, in pixels on this screen.
  float MinimumHeight() const;

  void Visit(engine::Fields& f) override;
  void CheckContent(const ContentReport& report) const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  struct Label {
    engine::TextLabel3D* text = nullptr;
    float authoredSize = 0;
    float authoredOutline = 0;
    float alpha = 1;
  };
  void Collect();
  engine::UIRect MarkerRect() const;

  // The smallest height as a share of the screen's height.
  float _minimumHeight = 0.024f;
  // How much a far number may grow over its authored size.
  float _maximumGrowth = 1.6f;
  // Alpha per second a number fades in or out by.
  float _fadeSpeed = 6;
  // Room kept round each number, as a share of its height.
  float _spacing = 0.15f;

  std::vector<Label> _labels;
  std::vector<engine::UIRect> _keepClear;
  std::vector<engine::UIRect> _placed;
  std::vector<Label*> _order;
};

}  // namespace game
