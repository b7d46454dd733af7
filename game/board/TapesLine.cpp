#include "game/board/TapesLine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/SettingsFacade.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TapesLine)

namespace {
const JuiceSettings& Juice() {
  return SettingsFacade::Instance().JuiceSettings();
}
}  // namespace

void TapesLine::Visit(engine::Fields& f) {
  f("_groupConfigs", _groupConfigs);
  f("_tapesHolder", _tapesHolder);
  f("_spline", _spline);
  f("_splineMesh", _splineMesh);
  f("_tapesCounter", _tapesCounter);
  f("_tapes", _tapes);
  f("_bottlesPlatforms", _bottlesPlatforms);
  f("_targetGroupSize", _targetGroupSize, engine::Range{1, 100000});
  f("_shuffleOffset", _shuffleOffset, engine::Range{0, 100000});
  f("_shufflesPerOffset", _shufflesPerOffset, engine::Range{0, 1000});
  f("_wholeConfigShuffles", _wholeConfigShuffles, engine::Range{0, 1000});
}

void TapesLine::CheckContent(const ContentReport& report) const {
  // The line moves as one: a tape listed twice, or ahead of the one before it, never
  // reaches the head in order and the level cannot be finished.
  for (size_t i = 0; i < _tapes.size(); ++i) {
    const Tape* tape = _tapes[i].Get();
    if (!tape) continue;
    const std::string at = std::to_string(i);
    for (size_t k = 0; k < i; ++k) {
      if (_tapes[k].Get() == tape) {
        report("_tapes/" + at, "the tape is already in the line at " + std::to_string(k));
      }
    }
    if (i > 0 && _tapes[i - 1] && _tapes[i - 1].Get() != tape &&
        !(tape->Length() < _tapes[i - 1]->Length())) {
      report("_tapes/" + at, "expected each tape behind the one before it (_length " +
                                 std::to_string(tape->Length()) + " is not below " +
                                 std::to_string(_tapes[i - 1]->Length()) + ")");
    }
  }
}

void TapesLine::Awake() {
  _tapesQueue.assign(_tapes.begin(), _tapes.end());
  for (size_t i = 0; i < _tapesQueue.size(); ++i) {
    if (!_tapesQueue[i]) continue;
    _tapesQueue[i]->SetQueue(this);
    if (i > 0 && _tapesQueue[i - 1] && _tapesQueue[i]->Length() > _tapesQueue[i - 1]->Length()) {
      _ordered = false;
    }
  }
  if (_tapesCounter) _tapesCounter->UpdateCount(static_cast<int>(_tapesQueue.size()));
  _travelableSplineLength = (_spline ? _spline->Length() : 0.0f) - Juice().Tapes().EndOffset;
  PlaceCounter();
}

// Tapes come onto the track at its start, drawn whole around their centre from the first
// step: the counter stands past that, by the tape's drawn size rather than a fixed offset.
void TapesLine::PlaceCounter() {
  if (!_tapesCounter || !_spline) return;
  float reach = 0;
  for (const auto& tape : _tapes) {
    const engine::Renderer* renderer = tape ? tape->Renderer() : nullptr;
    if (!renderer || !renderer->SharedMesh()) continue;
    const glm::vec3 scale = glm::abs(renderer->GetTransform().LossyScale());
    const float largest = std::max({scale.x, scale.y, scale.z});
    reach = std::max(reach, renderer->SharedMesh()->BoundsRadius() * largest);
  }
  const engine::SplineSample start = _spline->Evaluate(0);
  glm::vec3 outward(-start.tangent.x, 0, -start.tangent.z);
  if (glm::length(outward) < 1e-4f) return;
  _tapesCounter->StandBeyond(start.position, glm::normalize(outward), reach);
}

// Tapes that outlive the line keep the distances they had on it.
void TapesLine::OnDestroy() {
  for (auto& tape : _tapesQueue) {
    if (tape) tape->SetQueue(nullptr);
  }
}

Tape* TapesLine::PreviewTape() const {
  return _tapesQueue.empty() ? nullptr : _tapesQueue.front().Get();
}

Tape* TapesLine::Fetch() {
  if (_tapesQueue.empty()) return nullptr;
  Tape* head = _tapesQueue.front().Get();
  _tapesQueue.pop_front();
  if (head) head->SetQueue(nullptr);
  if (_tapesCounter) _tapesCounter->UpdateCount(static_cast<int>(_tapesQueue.size()));
  _hasTapeToFetch = false;
  return head;
}

void TapesLine::MoveLineTowardsEnd() {
  if (_tapesQueue.empty() || _hasTapeToFetch || _lineIsReorganizing) return;
  const float a = _tapesQueue.front() ? _tapesQueue.front()->Length() : 0.0f;
  const float b = _travelableSplineLength;
  if (a > b || std::fabs(a - b) < 0.01f) {
    _hasTapeToFetch = true;
    return;
  }
  const float dt = GetWorld().GetTime().DeltaTime();
  // Capped at b, so the head never overshoots and the spacing stays as it was.
  const float step = std::min(b, a + dt * Juice().Tapes().AlongLineSpeed) - a;
  _travel += step;
  // Every tape has moved with the travel; only those now on the track are placed anew.
  for (auto& tape : _tapesQueue) {
    if (!tape) continue;
    if (_ordered && tape->Length() < 0) break;
    tape->Place();
  }
  if (_splineMesh) {
    glm::vec2 offset = _splineMesh->TextureOffset();
    offset.y += Juice().TapesLine().ConveyorSpeed * dt;
    _splineMesh->SetTextureOffset(offset);
  }
}

bool TapesLine::ReorderTapes(const ColorNeeds& prioritized) {
  if (_lineIsReorganizing) return false;
  std::vector<engine::Ref<Tape>> line(_tapesQueue.begin(), _tapesQueue.end());

  // Runs: maximal stretches of one colour, in line order.
  std::vector<std::vector<engine::Ref<Tape>>> runs;
  for (auto& tape : line) {
    if (runs.empty() || runs.back().front()->ColorData() != tape->ColorData()) runs.emplace_back();
    runs.back().push_back(tape);
  }
  for (size_t i = 0; i < prioritized.size(); ++i) {
    if (i >= runs.size()) return false;
    const auto& [color, amount] = prioritized[i];
    size_t a = i;
    // A run cut down to nothing (for an entry that needs no tape) is no colour's run.
    while (a < runs.size() && (runs[a].empty() || runs[a].front()->ColorData() != color)) ++a;
    // No run of that colour from here on: nothing has been changed yet.
    if (a == runs.size()) return false;
    const size_t needed = static_cast<size_t>(std::max(amount, 0));
    if (runs[a].size() > needed) {
      std::vector<engine::Ref<Tape>> rest(runs[a].begin() + static_cast<std::ptrdiff_t>(needed),
                                          runs[a].end());
      runs[a].resize(needed);
      runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(a) + 1, std::move(rest));
    }
    if (a != i) std::swap(runs[i], runs[a]);
  }
  std::vector<engine::Ref<Tape>> order;
  order.reserve(line.size());
  for (auto& run : runs) order.insert(order.end(), run.begin(), run.end());

  // Slots in world space; each jump aims at its slot in the jumping tape's parent space.
  std::vector<glm::vec3> slots;
  slots.reserve(line.size());
  for (auto& tape : line) slots.push_back(tape->GetTransform().Position());
  const auto localSlot = [&slots](const Tape& tape, size_t slot) {
    const engine::Transform* parent = tape.GetTransform().Parent();
    return parent ? parent->InverseTransformPoint(slots[slot]) : slots[slot];
  };

  _tapesQueue.clear();
  _hasTapeToFetch = false;
  _lineIsReorganizing = true;

  auto& tweens = GetWorld().System<engine::TweenSystem>();
  const auto& juice = Juice().TapesLine();
  const float I = juice.ReorderInterval, T = juice.ReorderDuration, H = juice.ReorderJumpHeight;
  engine::Sequence sequence = tweens.CreateSequence();
  sequence.SetTarget(this);
  int swaps = 0;
  bool changed = false;
  for (size_t j = 0; j < line.size(); ++j) {
    if (line[j] == order[j]) {
      _tapesQueue.push_back(line[j]);
      continue;
    }
    engine::Ref<Tape> incoming = order[j], outgoing = line[j];
    for (auto* t : {incoming.Get(), outgoing.Get()}) {
      if (t->SplineFollower()) t->SplineFollower()->SetFollow(false);
    }
    size_t m = j + 1;
    while (line[m] != incoming) ++m;
    line[m] = outgoing;
    line[j] = incoming;
    const float at = I * static_cast<float>(swaps);
    sequence.Insert(at,
                    tweens.LocalJump(incoming->GetTransform(), localSlot(*incoming, j), H, 1, T));
    sequence.Insert(at,
                    tweens.LocalJump(outgoing->GetTransform(), localSlot(*outgoing, m), H, 1, T));
    sequence.InsertCallback(at + T, [incoming, outgoing] {
      if (!incoming || !outgoing) return;
      const float former = incoming->Length();
      incoming->SetDistance(outgoing->Length());
      outgoing->SetDistance(former);
    });
    _tapesQueue.push_back(incoming);
    changed = true;
    ++swaps;
  }
  sequence.OnComplete([this] {
    _hasTapeToFetch = true;
    _lineIsReorganizing = false;
  });
  return changed;
}

}  // namespace game
