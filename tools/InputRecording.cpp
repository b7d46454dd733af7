/*
 * Collects a run's frame steps and input events up to fixed caps, and turns them into JSON and
 * back. AddStep and AddEvent fill the recording, Save writes ToJson's text, and Load passes the
 * parsed file to FromJson, which checks it field by field. An event's frame is an index into
 * `steps`, and both the reading and the cut made at the event cap keep events from pointing past
 * the last step. EndState puts the game's state into one text, so that two runs can be compared.
 */
#include "tools/InputRecording.h"

#include <algorithm>
#include <fstream>

#include "engine/core/World.h"
#include "engine/data/OutputFile.h"
#include "game/board/TapesLine.h"
#include "game/flow/GameManager.h"
#include "game/flow/Level.h"
#include "game/flow/UIManager.h"
#include "game/services/PlayerPrefsManager.h"
#include "tools/JsonFile.h"
#include "tools/LevelAuthoringError.h"
#include "tools/ObjectReader.h"

namespace tools {

namespace {

// In the order of engine::InputEvent::Kind: ToJson indexes it by the enum and FromJson casts the
// index back. A new kind needs its name here and in FromJson's list, and a higher loop count
// there.
constexpr const char* kKinds[] = {"move", "down", "up", "touch", "key", "text"};

}  // namespace

json InputRecording::ToJson() const {
  json list = json::array();
  for (const auto& [frame, e] : events) {
    json j = {{"frame", frame}, {"kind", kKinds[static_cast<int>(e.kind)]}};
    // Only the fields a kind uses are written; a touch falls through to share the position with
    // the pointer kinds.
    switch (e.kind) {
      case engine::InputEvent::Kind::Touch:
        j["finger"] = e.finger;
        j["phase"] = static_cast<int>(e.phase);
        [[fallthrough]];
      case engine::InputEvent::Kind::Move:
      case engine::InputEvent::Kind::Down:
      case engine::InputEvent::Kind::Up:
        j["position"] = {e.position.x, e.position.y};
        break;
      case engine::InputEvent::Kind::Key:
        j["key"] = static_cast<int>(e.key);
        j["down"] = e.down;
        break;
      case engine::InputEvent::Kind::Text:
        j["text"] = e.text;
        break;
    }
    list.push_back(std::move(j));
  }
  return {{"seed", seed},   {"scene", scene},
          {"level", level}, {"screen", {screenWidth, screenHeight, pixelScale}},
          {"steps", steps}, {"events", list}};
}

InputRecording InputRecording::FromJson(const json& j, const std::string& file) {
  ObjectReader r(j, file, "", {"seed", "scene", "level", "screen", "steps", "events"});
  InputRecording rec;
  const json& seed = r.Require("seed");
  // The parser stores only whole numbers without a minus sign as unsigned, so -1 and 1.0 are both
  // refused.
  if (!seed.is_number_unsigned()) r.Fail(r.At("seed"), "expected a whole number from 0");
  rec.seed = seed.get<unsigned long long>();
  for (const char* key : {"scene", "level"}) {
    // Checked before the value() calls below, which would throw the JSON library's own type error
    // for a number instead of one naming the file and field. A missing name reads as empty.
    if (const json* v = r.Find(key); v && !v->is_string()) r.Fail(r.At(key), "expected a name");
  }
  rec.scene = j.value("scene", "");
  rec.level = j.value("level", "");
  const glm::vec3 screen = r.Vec3("screen", {}, true);
  // Width and height are cut to whole numbers below, so 0.5 has to be refused here or it would
  // become 0. The scale stays a fraction and need only be above 0.
  if (screen.x < 1 || screen.y < 1 || screen.z <= 0)
    r.Fail(r.At("screen"), "expected [width, height, pixel scale] above 0");
  rec.screenWidth = static_cast<int>(screen.x);
  rec.screenHeight = static_cast<int>(screen.y);
  rec.pixelScale = screen.z;
  const json& steps = r.List("steps", true, kMaxFrames);
  for (size_t i = 0; i < steps.size(); ++i) {
    if (!IsFloat(steps[i]) || steps[i].get<float>() < 0 || steps[i].get<float>() > 1)
      r.Fail(r.At("steps") + "/" + std::to_string(i), "expected a frame step from 0 to 1 s");
    rec.steps.push_back(steps[i].get<float>());
  }
  const json& events = r.List("events", true, kMaxEvents);
  // Without steps lastFrame would be -1 and no frame could fit, so this gives the plainer message
  // first.
  if (!events.empty() && steps.empty()) r.Fail(r.At("events"), "events but no frame steps");
  const int lastFrame = static_cast<int>(steps.size()) - 1;
  int last = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    const std::string at = r.At("events") + "/" + std::to_string(i);
    ObjectReader e(events[i], file, at,
                   {"frame", "kind", "position", "finger", "phase", "key", "down", "text"});
    Event ev;
    // From the event before, to the last recorded frame.
    ev.frame = e.Int("frame", 0, last, true, lastFrame);
    // The next event may share this frame but not go back: 3, 3, 5 is read, 5 then 4 is refused.
    last = ev.frame;
    const std::string kind = e.Name("kind", "", {"move", "down", "up", "touch", "key", "text"});
    for (int k = 0; k < 6; ++k) {
      if (kind == kKinds[k]) ev.event.kind = static_cast<engine::InputEvent::Kind>(k);
    }
    // These fields are read whatever the kind; the ones ToJson left out keep their defaults.
    if (e.Find("position")) ev.event.position = e.Vector<2>(*e.Find("position"), e.At("position"));
    ev.event.finger = e.Int("finger", 0, 0);
    ev.event.phase = static_cast<engine::TouchPhase>(
        e.Int("phase", 0, 0, false, static_cast<int>(engine::TouchPhase::Canceled)));
    // Count is one past the last key, so the limit is one less and the cast gives a real key.
    ev.event.key = static_cast<engine::Key>(
        e.Int("key", 0, 0, false, static_cast<int>(engine::Key::Count) - 1));
    ev.event.down = e.Bool("down", false);
    if (const json* text = e.Find("text")) {
      if (!text->is_string()) e.Fail(e.At("text"), "expected a text");
      ev.event.text = text->get<std::string>();
    }
    rec.events.push_back(std::move(ev));
  }
  return rec;
}

InputRecording InputRecording::Load(const std::filesystem::path& file) {
  return FromJson(JsonFile::Read(file, kMaxFileBytes), file.string());
}

void InputRecording::AddStep(float step) {
  if (_full) return;
  if (steps.size() >= kMaxFrames) {
    // Also stops AddEvent, since later events would belong to frames that have no step.
    _full = true;
    return;
  }
  steps.push_back(step);
}

void InputRecording::AddEvent(int frame, const engine::InputEvent& event) {
  if (_full) return;
  if (events.size() >= kMaxEvents) {
    // The frame that would have latched it is not replayed, nor any after it.
    _full = true;
    // An event refused at frame 7 leaves the 7 steps of frames 0 to 6, and the events already
    // added for frame 7 go too. The max keeps a negative frame from wrapping in the cast, and the
    // min keeps resize from adding steps.
    steps.resize(std::min(steps.size(), static_cast<size_t>(std::max(0, frame))));
    while (!events.empty() && events.back().frame >= frame) events.pop_back();
    return;
  }
  events.push_back({frame, event});
}

void InputRecording::Save(const std::filesystem::path& file) const {
  // An empty fault text means the file was written.
  if (std::string fault = engine::OutputFile::Write(file, ToJson().dump() + '\n'); !fault.empty())
    throw LevelAuthoringError(fault);
}

std::string InputRecording::EndState(engine::World& world) {
  std::string out;
  game::Level* level =
      game::GameManager::Instance() ? game::GameManager::Instance()->CurLevel() : nullptr;
  out += "level " + (level ? level->GetObject().Name() : std::string("none"));
  if (level) {
    // Victory is asked first, so a complete level reads as lost only when it was not won.
    out += level->CompleteWithVictory() ? " won" : level->Complete() ? " lost" : " playing";
    out += ", bottles left " + std::to_string(level->BottlesLeft());
    if (level->TapesLine())
      out += ", tapes left " + std::to_string(level->TapesLine()->Queue().size());
  }
  if (auto* ui = game::UIManager::Instance())
    out += ", screen " + std::to_string(static_cast<int>(ui->CurrentState()));
  if (auto* prefs = game::PlayerPrefsManager::Instance()) {
    out += ", saved level " + std::to_string(prefs->LevelIndex()) + ", completed " +
           std::to_string(prefs->CompleteLevelsCount()) + ", coins " +
           std::to_string(prefs->Coins());
  }
  // Written with six decimals, so a smaller drift in time between two runs can go unseen.
  out += ", game time " + std::to_string(world.GetTime().TimeSeconds());
  return out;
}

}  // namespace tools
