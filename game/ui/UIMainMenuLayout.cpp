/*
 * LateUpdate measures the texts and stacks the menu's parts again on each run, so a new language
 * or screen size needs no event. LayOut works in canvas units, from the top down for the plate and
 * from the bottom up for the buttons and level, and records pixel rectangles in _occupied and the
 * free space between in _band. The band then places the road's marker, and the rectangles go to
 * the road labels.
 */
#include "game/ui/UIMainMenuLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "game/flow/UIManager.h"
#include "game/presentation/RoadLabels.h"
#include "game/presentation/SplineFollowerController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(UIMainMenuLayout)

namespace {

const glm::vec2 kTop(0.5f, 1), kBottom(0.5f, 0);

// A part's screen rectangle at its own resting scale: one in its show animation already
// takes the place it will have.
engine::UIRect Resting(const engine::RectTransform& rect) {
  // Undoes the scale about the pivot. A part seen from x 100 to 150 with pivot 0.5 and scale 0.5
  // has its pivot at 125, so its edges go to 75 and 175.
  const auto c = rect.WorldCorners();
  const glm::vec2 lo(c[0]), hi(c[2]);
  const glm::vec2 pivot = lo + (hi - lo) * rect.Pivot();
  const glm::vec3 s = rect.GetTransform().LocalScale();
  // A part scaled to almost nothing is taken as it is, since dividing by its scale would blow the
  // rectangle up.
  const glm::vec2 scale(std::abs(s.x) > 1e-4f ? s.x : 1, std::abs(s.y) > 1e-4f ? s.y : 1);
  const glm::vec2 a = pivot + (lo - pivot) / scale, b = pivot + (hi - pivot) / scale;
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void PlaceAt(engine::RectTransform& rect, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  // With the pivot equal to the anchor, the position is the distance between matching edges:
  // negative y moves down from the top, positive y up from the bottom.
  rect.SetPivot(anchor);
  rect.Place(anchor, anchor, size, position);
}

}  // namespace

void UIMainMenuLayout::Visit(engine::Fields& f) {
  f("_plate", _plate);
  f("_title", _title);
  f("_titleShadow", _titleShadow);
  f("_subtitle", _subtitle);
  f("_play", _play);
  f("_upgrade", _upgrade);
  f("_level", _level);
  f("_levelText", _levelText);
  f("_above", _above);
  f("_below", _below);
  f("_margin", _margin);
  f("_gap", _gap);
  f("_padding", _padding);
  f("_maxPlateWidth", _maxPlateWidth);
  f("_shadowOffset", _shadowOffset);
  f("_markerHeight", _markerHeight);
}

void UIMainMenuLayout::CheckContent(const ContentReport& report) const {
  if (!_plate) report("_plate", "the menu needs the title's plate");
  if (!_title) report("_title", "the menu needs its title");
  if (!_subtitle) report("_subtitle", "the menu needs its subtitle");
  if (!_play) report("_play", "the menu needs its Play button");
  if (!_level || !_levelText) report("_level", "the menu needs the level it shows");
  if (_markerHeight <= 0 || _markerHeight >= 1)
    report("_markerHeight", "expected a share of the road's band between 0 and 1");
}

glm::vec2 UIMainMenuLayout::TextSize(const engine::TextLabel& label, float width,
                                     float scale) const {
  // The height is unbounded, so the block grows with its wrapped lines. Its size comes back in
  // pixels and is divided by the scale to give canvas units.
  const auto& block = engine::LayOutLabel(GetWorld().System<engine::TextSystem>(), label, width,
                                          std::numeric_limits<float>::infinity(), scale, 0.5f);
  return glm::vec2(block.size) / scale;
}

void UIMainMenuLayout::Occupy(const engine::RectTransform& rect) {
  if (rect.GetObject().ActiveInHierarchy()) _occupied.push_back(Resting(rect));
}

// A part placed centred on the canvas, `from` canvas units above its bottom; in pixels.
void UIMainMenuLayout::Claim(glm::vec2 canvas, glm::vec2 size, float from, float scale) {
  // On a canvas 1000 wide at scale 2, a part 200 wide starts at (1000 - 200) / 2 * 2 = 800 pixels.
  _occupied.push_back(
      {(canvas.x - size.x) * 0.5f * scale, from * scale, size.x * scale, size.y * scale});
}

bool UIMainMenuLayout::LayOut(glm::vec2 size, float scale) {
  // Leaving here keeps the last layout's rectangles and band as they were.
  if (!_plate || !_title || !_subtitle || !_play || !_level || !_levelText) return false;
  _occupied.clear();
  // The top row's lowest edge, from the top.
  float top = _margin;
  for (const auto& part : _above) {
    if (!part || !part->GetObject().ActiveInHierarchy()) continue;
    // Pixels from the bottom become units from the top: on a canvas 1920 high at scale 0.5, a
    // lower edge at 860 pixels is 1720 units up, so 200 from the top.
    top = std::max(top, size.y - Resting(*part).y / scale);
  }
  top += _gap;
  const float plateWidth = std::min(size.x - 2 * _margin, _maxPlateWidth);
  const float textWidth = plateWidth - 2 * _padding;
  const glm::vec2 title = TextSize(*_title, textWidth, scale);
  const glm::vec2 subtitle = TextSize(*_subtitle, textWidth, scale);
  const float plateHeight = 2 * _padding + title.y + subtitle.y;
  PlaceAt(*_plate, kTop, {plateWidth, plateHeight}, {0, -top});
  // The road's numbers keep to the band under the plate: above it lie the top row and the
  // horizon, where they would be specks among the trees.
  Claim(size, {size.x, top + plateHeight}, size.y - top - plateHeight, scale);
  const glm::vec2 titleSize(textWidth, title.y);
  PlaceAt(*engine::RectTransform::Of(_title->GetObject()), kTop, titleSize, {0, -top - _padding});
  if (_titleShadow)
    PlaceAt(*_titleShadow, kTop, titleSize, glm::vec2(0, -top - _padding) + _shadowOffset);
  PlaceAt(*engine::RectTransform::Of(_subtitle->GetObject()), kTop, {textWidth, subtitle.y},
          {0, -top - _padding - title.y});

  // From the bottom: Play, the upgrade, the level.
  float bottom = _margin;
  if (_below && _below->GetObject().ActiveInHierarchy()) {
    // The top of this part replaces the margin as the base of the stack.
    bottom = Resting(*_below).Max().y / scale;
  }
  bottom += _gap;
  for (engine::RectTransform* part : {_play.Get(), _upgrade.Get()}) {
    // A hidden part takes no room, so whatever follows moves down into its place.
    if (!part || !part->GetObject().ActiveInHierarchy()) continue;
    PlaceAt(*part, kBottom, part->SizeDelta(), {0, bottom});
    Claim(size, part->SizeDelta(), bottom, scale);
    bottom += part->SizeDelta().y + _gap;
  }
  const glm::vec2 text = TextSize(*_levelText, size.x - 2 * _margin, scale);
  const glm::vec2 level(std::min(text.x + 2 * _gap, size.x - 2 * _margin), text.y);
  PlaceAt(*_level, kBottom, level, {0, bottom});
  Claim(size, level, bottom, scale);
  bottom += level.y;
  const float bandTop = size.y - top - plateHeight - _gap;
  // For a canvas 1920 high with top 224, plate 226 and gap 24, bandTop is 1446; with bottom at 700
  // the band starts at 724 and is 722 high, before scaling. On a short canvas the height can come
  // out negative, which LateUpdate checks for.
  _band = {0, (bottom + _gap) * scale, size.x * scale, (bandTop - bottom - _gap) * scale};
  return true;
}

void UIMainMenuLayout::LateUpdate() {
  const engine::Canvas* canvas = GetObject().GetComponentInParent<engine::Canvas>();
  const engine::RectTransform* root =
      canvas ? engine::RectTransform::Of(canvas->GetObject()) : nullptr;
  if (!root) return;
  const float scale = canvas->ScaleFactor();
  if (scale <= 0 || !LayOut(root->Size(), scale)) return;
  // These come after LayOut, which clears the list before adding its own claims.
  if (_below) Occupy(*_below);
  for (const auto& part : _above)
    if (part) Occupy(*part);
  const UIManager* ui = UIManager::Instance();
  SplineFollowerController* follower = SplineFollowerController::Instance();
  // The marker is framed only in the Start state and only when the band has some height; the
  // labels below get the rectangles in any state.
  if (follower && ui && ui->CurrentState() == UIState::Start && _band.height > 0)
    follower->FrameMarkerAt(_band.y + _band.height * _markerHeight);
  if (RoadLabels* labels = RoadLabels::Instance()) labels->KeepClearOf(_occupied);
}

}  // namespace game
