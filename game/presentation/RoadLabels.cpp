/*
 * Each frame measures the road's numbers on the screen, grows the small ones and lets them claim
 * room one by one, from the nearest to the farthest. A number whose room is taken, or which cannot
 * be made tall enough, gets a target alpha of 0 and fades towards it. Collect keeps the authored
 * sizes that each frame starts from, and the list of claimed rectangles is rebuilt with the marker
 * first.
 */
#include "game/presentation/RoadLabels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel3DRenderPass.h"
#include "engine/render/WorldBend.h"
#include "game/presentation/RoadController.h"
#include "game/presentation/SplineFollowerController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RoadLabels)

namespace {

// Touching edges do not count: spans 0 to 10 and 10 to 20 are apart.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

engine::UIRect Grown(const engine::UIRect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

}  // namespace

void RoadLabels::Visit(engine::Fields& f) {
  f("_minimumHeight", _minimumHeight);
  f("_maximumGrowth", _maximumGrowth);
  f("_fadeSpeed", _fadeSpeed);
  f("_spacing", _spacing);
}

void RoadLabels::CheckContent(const ContentReport& report) const {
  if (_minimumHeight <= 0 || _minimumHeight >= 1)
    report("_minimumHeight", "expected a share of the screen's height between 0 and 1");
  // The growth clamp runs from 1 to this limit, and std::clamp is undefined when its upper bound
  // is below the lower.
  if (_maximumGrowth < 1) report("_maximumGrowth", "expected 1 or more (1 never grows)");
  if (_fadeSpeed <= 0) report("_fadeSpeed", "expected a fade of more than 0 per second");
}

void RoadLabels::Awake() {
  RegisterInstance();
}

void RoadLabels::OnDestroy() {
  UnregisterInstance();
}

float RoadLabels::MinimumHeight() const {
  return _minimumHeight * static_cast<float>(GetWorld().System<engine::Screen>().Height());
}

void RoadLabels::Collect() {
  const RoadController* road = RoadController::Instance();
  // Reads the sizes again only when the counts differ, as later readings would include growth. An
  // empty slot still gets an entry, or the counts would never match.
  if (!road || _labels.size() == road->Renderers().size()) return;
  _labels.clear();
  for (const auto& renderer : road->Renderers()) {
    engine::TextLabel3D* text = renderer ? renderer->Text() : nullptr;
    _labels.push_back({text, text ? text->Size() : 0, text ? text->OutlineWidth() : 0, 1});
  }
}

// The pawn or the path's tip, standing on its node, as the camera shows it.
engine::UIRect RoadLabels::MarkerRect() const {
  const SplineFollowerController* follower = SplineFollowerController::Instance();
  const engine::Transform* marker = follower ? follower->MarkerTransform() : nullptr;
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!marker || !camera) return {};
  const glm::vec3 foot = marker->Position();
  glm::vec2 lo(1e9f), hi(-1e9f);
  // The eight corners of a box 1.6 wide, 2 high and 1.6 deep, standing on the foot, are bent and
  // then projected; their extremes make the rectangle.
  for (float x : {-0.8f, 0.8f})
    for (float y : {0.0f, 2.0f})
      for (float z : {-0.8f, 0.8f}) {
        const glm::vec3 s = camera->WorldToScreenPoint(engine::BentPoint(
            GetWorld().System<engine::ShaderGlobals>(), foot + glm::vec3(x, y, z)));
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
      }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void RoadLabels::LateUpdate() {
  Collect();
  const engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  auto& pass = GetWorld().System<engine::TextLabel3DRenderPass>();
  const glm::vec3 eye = camera->GetTransform().Position();
  const float minimum = MinimumHeight();
  const engine::UIRect screen{0, 0, static_cast<float>(camera->PixelWidth()),
                              static_cast<float>(camera->PixelHeight())};
  // At 6 per second, a frame of 1/60 second changes alpha by 0.1.
  const float step = _fadeSpeed * GetWorld().GetTime().UnscaledDeltaTime();

  // Nearest first: a near number is the one the player reads next, and wins a clash.
  _order.clear();
  // These pointers lead into _labels, which Collect may just have rebuilt, so they are gathered
  // anew each frame.
  for (Label& l : _labels)
    if (l.text) _order.push_back(&l);
  std::sort(_order.begin(), _order.end(), [&](const Label* a, const Label* b) {
    return glm::distance(a->text->GetTransform().Position(), eye) <
           glm::distance(b->text->GetTransform().Position(), eye);
  });
  _placed.assign(1, MarkerRect());
  for (Label* l : _order) {
    engine::TextLabel3D& text = *l->text;
    const bool wasDrawn = text.Enabled();
    // Back to the authored size before measuring, or last frame's growth would be multiplied in
    // again.
    text.SetSize(l->authoredSize);
    text.SetOutlineWidth(l->authoredOutline);
    const engine::UIRect natural = pass.ScreenBounds(text, *camera);
    float target = 0;
    if (natural.height > 0 && text.GetObject().ActiveInHierarchy()) {
      // For a minimum of 24 pixels and a limit of 1.6, a height of 20 grows by 1.2, 40 stays as it
      // is, and 10 stops at 16.
      const float growth = std::clamp(minimum / natural.height, 1.0f, _maximumGrowth);
      // The outline grows with it: its glyphs stay the ones already made.
      text.SetSize(l->authoredSize * growth);
      text.SetOutlineWidth(l->authoredOutline * growth);
      const engine::UIRect r = pass.ScreenBounds(text, *camera);
      // At least 1 when full growth can meet the minimum: 20 * 1.6 / 24 is 1.33, while a height of
      // 10 gives 0.67 and is refused.
      const float reach = natural.height * _maximumGrowth / minimum;
      const engine::UIRect room = Grown(r, r.height * _spacing);
      const bool onScreen = r.x >= screen.x && r.y >= screen.y && r.Max().x <= screen.Max().x &&
                            r.Max().y <= screen.Max().y;
      bool clear = onScreen && reach >= 1;
      for (const engine::UIRect& other : _keepClear) clear = clear && !Overlap(room, other);
      for (const engine::UIRect& other : _placed) clear = clear && !Overlap(room, other);
      // A height of 16 has a reach of 1.07 and a target of about 0.61. The small added term keeps
      // a growth limit of 1 from dividing by zero.
      if (clear) {
        // Fades with distance: half-seen where it barely reaches the smallest height.
        target = std::clamp(0.5f + (reach - 1) / (_maximumGrowth - 1 + 1e-3f), 0.5f, 1.0f);
        _placed.push_back(room);
      } else if (wasDrawn && l->alpha > 0) {
        _placed.push_back(room);  // still fading: nothing fades in over it
      }
    }
    // The min and max stop at the target, so a number fading out reaches exactly 0 and the test
    // below can switch it off.
    l->alpha =
        target > l->alpha ? std::min(target, l->alpha + step) : std::max(target, l->alpha - step);
    engine::Color c = text.GetColor();
    c.a = l->alpha;
    text.SetColor(c);
    if (text.Enabled() != (l->alpha > 0)) text.SetEnabled(l->alpha > 0);
  }
}

}  // namespace game
