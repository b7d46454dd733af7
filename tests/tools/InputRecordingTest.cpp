#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/InputRecording.h"
#include "tools/LevelAuthoringError.h"

using nlohmann::json;
using tools::InputRecording;

namespace {

json Recording(size_t frames) {
  return {{"seed", 1u},
          {"screen", {540, 960, 1}},
          {"steps", json(std::vector<float>(frames, 1.0f / 60))},
          {"events",
           {{{"frame", 0}, {"kind", "down"}, {"position", {10, 20}}},
            {{"frame", 2}, {"kind", "up"}, {"position", {10, 20}}}}}};
}

std::string Fault(const json& recording) {
  try {
    InputRecording::FromJson(recording, "run.json");
  } catch (const tools::LevelAuthoringError& e) {
    return e.what();
  }
  return "";
}

// A recording is read back as long as the recorder could have written it, and a value out
// of range is refused naming both ends of the range.
TEST(InputRecordingTest, ReadsWhatTheRecorderWritesAndNamesBothEnds) {
  struct Case {
    const char* what;
    size_t frames;
    std::function<void(json&)> change;
    const char* mustSay;  // "" when it is read
  };
  const Case cases[] = {
      {"a short run", 3, [](json&) {}, ""},
      {"over a million frames, an event in the last", 1500000,
       [](json& r) { r["events"][1]["frame"] = 1499999; }, ""},
      {"an event past the last frame", 3, [](json& r) { r["events"][1]["frame"] = 3; },
       "run.json: /events/1/frame: expected a whole number from 0 to 2, got 3"},
      {"an event before the one it follows", 10,
       [](json& r) {
         r["events"][0]["frame"] = 5;
         r["events"][1]["frame"] = 4;
       },
       "run.json: /events/1/frame: expected a whole number from 5 to 9, got 4"},
      {"a frame past any int", 10, [](json& r) { r["events"][1]["frame"] = 1LL << 40; },
       "/events/1/frame: expected a whole number from 0 to 9, got 1099511627776"},
      {"a touch phase there is not", 3,
       [](json& r) {
         r["events"][1]["kind"] = "touch";
         r["events"][1]["phase"] = 7;
       },
       "/events/1/phase: expected a whole number from 0 to 4, got 7"},
      {"a key there is not", 3,
       [](json& r) {
         r["events"][1]["kind"] = "key";
         r["events"][1]["key"] = 100000;
       },
       "/events/1/key: expected a whole number from 0 to "},
      {"events without steps", 0, [](json&) {}, "/events: events but no frame steps"},
      {"more frames than a recording holds", InputRecording::kMaxFrames + 1, [](json&) {},
       "/steps: expected at most 2000000 entries, got 2000001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    json recording = Recording(c.frames);
    c.change(recording);
    const std::string fault = Fault(recording);
    if (*c.mustSay == 0) {
      EXPECT_EQ(fault, "");
    } else {
      EXPECT_NE(fault.find(c.mustSay), std::string::npos) << fault;
    }
  }
}

// The recorder stops at the caps the reader holds, keeping a whole start of the run: a
// full recording reads back, and written out it stays under the read limit.
TEST(InputRecordingTest, TheRecorderStopsWhereTheReaderWould) {
  InputRecording steps;
  steps.screenWidth = 540;
  steps.screenHeight = 960;
  for (size_t i = 0; i < InputRecording::kMaxFrames + 5; ++i) steps.AddStep(1.0f / 60);
  EXPECT_TRUE(steps.Full());
  EXPECT_EQ(steps.steps.size(), InputRecording::kMaxFrames);
  const std::string text = steps.ToJson().dump();
  EXPECT_NO_THROW(InputRecording::FromJson(json::parse(text), "full.json"));

  // A touch on every frame, the longest event there is, up to the event cap.
  InputRecording events;
  events.screenWidth = 540;
  events.screenHeight = 960;
  engine::InputEvent touch;
  touch.kind = engine::InputEvent::Kind::Touch;
  touch.phase = engine::TouchPhase::Moved;
  touch.position = {539.123456f, 959.654321f};
  int frame = 0;
  for (; !events.Full(); ++frame) {
    events.AddStep(1.0f / 60);
    events.AddEvent(frame, touch);
    events.AddEvent(frame, touch);
  }
  // The frame whose event found no room is not kept, nor its first event.
  EXPECT_EQ(events.events.size(), InputRecording::kMaxEvents);
  EXPECT_EQ(events.steps.size(), InputRecording::kMaxEvents / 2);
  EXPECT_EQ(events.events.back().frame, static_cast<int>(events.steps.size()) - 1);
  events.AddStep(1.0f / 60);
  EXPECT_EQ(events.steps.size(), InputRecording::kMaxEvents / 2) << "nothing after it";
  EXPECT_NO_THROW(InputRecording::FromJson(events.ToJson(), "events.json"));

  // The worst of both caps together fits the read limit.
  const size_t stepBytes = text.size();
  const size_t eventBytes = events.ToJson()["events"].dump().size();
  EXPECT_LT(stepBytes + eventBytes, InputRecording::kMaxFileBytes);
}

}  // namespace
