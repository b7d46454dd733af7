#include "game/board/TapesCounter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/l10n/Localization.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TapesCounter)

void TapesCounter::Awake() {
  GetWorld().L10n().LanguageChangedEvent.Subscribe(this, &TapesCounter::ShowCaption);
  ShowCaption();
}

void TapesCounter::OnDestroy() {
  GetWorld().L10n().LanguageChangedEvent.Unsubscribe(this, &TapesCounter::ShowCaption);
}

void TapesCounter::UpdateCount(int count) {
  if (_text) _text->SetText(std::to_string(count));
}

void TapesCounter::StandBeyond(const glm::vec3& entry, const glm::vec3& outward, float tapeReach) {
  _placed = true;
  _entry = entry;
  _outward = outward;
  _tapeReach = tapeReach;
  Place();
}

// A caption in another language may be wider: the counter steps out for it.
void TapesCounter::ShowCaption() {
  if (_caption) _caption->SetText(GetWorld().L10n().Translate("left"));
  Place();
}

void TapesCounter::Place() {
  if (!_placed) return;
  float room = 0;
  for (const engine::TextLabel3D* label : {_text.Get(), _caption.Get()}) {
    if (label) room = std::max(room, RoomTowardsTrack(*label));
  }
  engine::Transform& t = GetTransform();
  const float clearance = 1.5f * _tapeReach + room;
  glm::vec3 at = _entry + _outward * clearance;
  at.y = t.Position().y;
  t.SetPosition(at);
}

namespace {

// A text's width in average letters: one per character of UTF-8 (not per byte), and
// Japanese and Korean ones, a whole em wide, count one and a half.
float Glyphs(std::string_view text) {
  float n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;          // inside a character
    n += c >= 0xE1 && c < 0xF0 ? 1.5f : 1.0f;  // from U+1000, where the wide scripts begin
  }
  return n;
}

}  // namespace

// The label's box as the framing counts it (room for three glyphs at least, whatever it
// shows now, from its alignment point): how far it reaches back from this object's
// origin against the outward direction.
float TapesCounter::RoomTowardsTrack(const engine::TextLabel3D& label) const {
  const float h = label.Size();
  const float w = h * 0.65f * std::max(3.0f, Glyphs(label.Text()));
  float left = -w / 2;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Left) left = 0;
  if (label.GetAlignment() == engine::TextLabel3D::Alignment::Right) left = -w;
  const glm::mat4 toWorld = label.GetTransform().LocalToWorldMatrix();
  const glm::vec3 origin = GetTransform().Position();
  float room = 0;
  for (const glm::vec2 c : {glm::vec2(left, -0.6f * h), glm::vec2(left + w, -0.6f * h),
                            glm::vec2(left, 0.6f * h), glm::vec2(left + w, 0.6f * h)}) {
    const glm::vec3 corner(toWorld * glm::vec4(c, 0, 1));
    room = std::max(room, -glm::dot(corner - origin, _outward));
  }
  return room;
}

}  // namespace game
