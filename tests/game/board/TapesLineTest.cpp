#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/spline/SplineMesh.h"
#include "game/board/Tape.h"
#include "game/board/TapesHeadMarker.h"
#include "game/board/TapesLine.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/board/BoardFixtures.h"
#include "tests/support/TestWorld.h"

using namespace board_testing;
using game::Tape;
using game::TapesLine;

namespace {

std::vector<float> Spaced(size_t count, float head) {
  std::vector<float> lengths;
  for (size_t i = 0; i < count; ++i) lengths.push_back(head - 0.5f * static_cast<float>(i));
  return lengths;
}

// A straight track 10 long along +X with a belt and a counter, and tapes of the given
// colours ("R", "B", "G" for Red, Blue, Green), head first, 0.5 apart, the head at `head`
// (or at the distances given).
class LineFixture {
 public:
  explicit LineFixture(const std::string& colors, float head = 2)
      : LineFixture(colors, Spaced(colors.size(), head)) {}
  LineFixture(const std::string& colors, const std::vector<float>& lengths)
      : settings(w.assets.get()) {
    json tapes = json::array(), refs = json::array();
    for (size_t i = 0; i < colors.size(); ++i) {
      const std::string color = colors[i] == 'R' ? "Red" : colors[i] == 'B' ? "Blue" : "Green";
      json tape = TapeNode("t" + std::to_string(i), color, lengths[i]);
      tape["components"].push_back({{"type", "SplineFollower"},
                                    {"fields",
                                     {{"_spline", "track"},
                                      {"_follow", true},
                                      {"_applyRotation", false},
                                      {"_percent", 0}}}});
      tape["components"][1]["fields"]["_splineFollower"] = tape["id"];
      tapes.push_back(tape);
      refs.push_back(tape["id"]);
    }
    json marker = {
        {"name", "Head Marker"},
        {"id", "marker"},
        {"components",
         json::array({{{"type", "MeshRenderer"},
                       {"fields", {{"_mesh", nullptr}, {"_materials", json::array()}}}},
                      {{"type", "TapesHeadMarker"},
                       {"fields", {{"_renderer", "marker"}, {"_offset", {0, 0.25, 0}}}}}})}};
    json track = {{"name", "Track"},
                  {"id", "track"},
                  {"children", json::array({marker})},
                  {"components", json::array({{{"type", "Spline"},
                                               {"fields",
                                                {{"_points", {{0, 0, 0}, {10, 0, 0}}},
                                                 {"_closed", false},
                                                 {"_nodes", json::array()}}}},
                                              {{"type", "SplineMesh"},
                                               {"fields",
                                                {{"_spline", "track"},
                                                 {"_width", 0.5},
                                                 {"_segments", 8},
                                                 {"_uvScale", {1, 1}},
                                                 {"_textureOffset", {0.3, 0}}}}}})}};
    json counter = {
        {"name", "Counter"},
        {"id", "counter"},
        {"components",
         json::array({board_testing::Label3D(),
                      {{"type", "TapesCounter"}, {"fields", {{"_text", "counter"}}}}})}};
    json line = {
        {"name", "Line"},
        {"children",
         json::array({track, counter, {{"name", "Tapes"}, {"id", "holder"}, {"children", tapes}}})},
        {"components", json::array({{{"type", "TapesLine"},
                                     {"fields",
                                      {{"_groupConfigs", json::array()},
                                       {"_tapesHolder", "holder"},
                                       {"_spline", "track"},
                                       {"_splineMesh", "track"},
                                       {"_tapesCounter", "counter"},
                                       {"_tapes", refs},
                                       {"_bottlesPlatforms", json::array()},
                                       {"_targetGroupSize", 3},
                                       {"_shuffleOffset", 5},
                                       {"_shufflesPerOffset", 1},
                                       {"_wholeConfigShuffles", 1}}}}})}};
    root = Build(*w, line);
    this->line = root->GetComponent<TapesLine>();
    red = &game::SettingsFacade::Instance().ColorDataCollection().DataByName("Red");
    blue = &game::SettingsFacade::Instance().ColorDataCollection().DataByName("Blue");
    green = &game::SettingsFacade::Instance().ColorDataCollection().DataByName("Green");
  }
  // The queue as colour letters, head first.
  std::string Colors() const {
    std::string s;
    for (auto& t : line->Queue()) s += t->ColorData()->Name()[0];
    return s;
  }
  std::vector<float> Lengths() const {
    std::vector<float> l;
    for (auto& t : line->Queue()) l.push_back(t->Length());
    return l;
  }
  std::string Counter() { return Find<engine::TextLabel3D>(root, "Counter")->Text(); }
  game::TapesHeadMarker* Marker() { return Find<game::TapesHeadMarker>(root, "Head Marker"); }
  // The tape the marker is drawn on, checked to sit just above it; null while hidden.
  const Tape* Marked() {
    game::TapesHeadMarker* marker = Marker();
    const bool drawn = marker->GetComponent<engine::MeshRenderer>()->Enabled();
    EXPECT_EQ(drawn, marker->Marked() != nullptr);
    if (!marker->Marked()) return nullptr;
    const glm::vec3 at = marker->Marked()->GetTransform().Position() + glm::vec3(0, 0.25f, 0);
    const glm::vec3 is = marker->GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, is), 0.0f, 1e-4f) << "the marker sits on its tape";
    return marker->Marked();
  }

  testing_support::TestWorld w;
  game_testing::ScopedSettingsStore settings;
  engine::Object* root = nullptr;
  TapesLine* line = nullptr;
  const game::ColorData *red = nullptr, *blue = nullptr, *green = nullptr;
};

}  // namespace

TEST(TapesLineTest, TheHeadStopsAtTheEndAndNeverBeyondWhateverTheFrameRate) {
  const float dts[] = {1.0f / 60, 1.0f / 20, 1.0f / 7, 1.0f / 3};
  for (float dt : dts) {
    SCOPED_TRACE("dt " + std::to_string(dt));
    LineFixture f("RRB");
    const float end = f.line->TravelableSplineLength();
    EXPECT_NEAR(end, 10 - 0.3f, 1e-4);
    EXPECT_EQ(f.Counter(), "3");
    int frames = 0;
    while (!f.line->HasTapeToFetch() && frames < 10000) {
      f.w.Step(dt);
      ++frames;
      ASSERT_LE(f.line->PreviewTape()->Length(), end + 1e-5f);
    }
    ASSERT_TRUE(f.line->HasTapeToFetch());
    EXPECT_LT(std::fabs(f.line->PreviewTape()->Length() - end), 0.01f);
    auto lengths = f.Lengths();
    EXPECT_NEAR(lengths[0] - lengths[1], 0.5f, 1e-4) << "spacing kept";
    EXPECT_NEAR(lengths[1] - lengths[2], 0.5f, 1e-4);
    // The tape is placed on the track where its distance says.
    EXPECT_NEAR(f.line->PreviewTape()->GetTransform().Position().x, end, 1e-3);
  }
}

TEST(TapesLineTest, TapesQueuedBeforeTheStartOfTheTrackAreNotDrawn) {
  LineFixture f("RRBB", 0.6f);  // distances 0.6, 0.1, -0.4, -0.9
  auto drawn = [&] {
    std::string s;
    for (auto& t : f.line->Queue()) s += t->Renderer()->Enabled() ? '1' : '0';
    return s;
  };
  f.w.Step();
  EXPECT_EQ(drawn(), "1100");
  f.w.StepSeconds(0.5);  // 0.75 further at the shipped speed
  EXPECT_EQ(drawn(), "1110");
  Tape* head = f.line->PreviewTape();
  head->SetDistance(-5);
  EXPECT_FALSE(head->Renderer()->Enabled());
  head->LeaveLine();
  EXPECT_TRUE(head->Renderer()->Enabled()) << "off the line, the bottle's animation shows it";
}

// Tapes queued before the track move with the line without being placed; whatever has
// come onto the track is where its distance says, and a fetched tape stays behind.
TEST(TapesLineTest, QueuedTapesKeepTheirDistancesAndComeOntoTheTrackInPlace) {
  LineFixture f("RRBBR", 0.6f);
  f.w.StepSeconds(1.0);
  const auto lengths = f.Lengths();
  EXPECT_NEAR(lengths[0], 0.6f + 1.5f, 1e-3f) << "a second at the shipped speed";
  for (size_t i = 1; i < lengths.size(); ++i) {
    EXPECT_NEAR(lengths[i - 1] - lengths[i], 0.5f, 1e-4f) << "tape " << i;
  }
  for (auto& t : f.line->Queue()) {
    if (t->Length() < 0) continue;
    EXPECT_NEAR(t->GetTransform().Position().x, t->Length(), 1e-3f);
    EXPECT_TRUE(t->Renderer()->Enabled());
  }
  Tape* head = f.line->PreviewTape();
  const float at = head->Length();
  f.line->Fetch();
  f.w.StepSeconds(0.5);
  EXPECT_EQ(head->Length(), at);
  EXPECT_NEAR(head->GetTransform().Position().x, at, 1e-3f);
  EXPECT_NEAR(f.line->PreviewTape()->Length(), at - 0.5f + 0.75f, 1e-3f);
  // Without their line, the tapes left keep where they were.
  Tape* last = f.line->Queue().back().Get();
  const float lastAt = last->Length();
  f.w->Destroy(f.line);
  f.w.Step();
  EXPECT_EQ(last->Length(), lastAt);
}

// An authored line whose distances do not fall towards the tail still shows every tape
// that is on the track.
TEST(TapesLineTest, ATapeAheadOfItsQueuePlaceIsStillPlaced) {
  LineFixture f("RBG", std::vector<float>{3, -2, 1});
  f.w.StepSeconds(1.0);
  Tape* third = f.line->Queue()[2].Get();
  EXPECT_NEAR(third->Length(), 2.5f, 1e-3f);
  EXPECT_NEAR(third->GetTransform().Position().x, 2.5f, 1e-3f);
  EXPECT_TRUE(third->Renderer()->Enabled());
  EXPECT_FALSE(f.line->Queue()[1]->Renderer()->Enabled());
}

TEST(TapesLineTest, TheBeltScrollsOnlyWhileTheLineMoves) {
  LineFixture f("RB", 9.69f);
  auto* belt = Find<engine::SplineMesh>(f.root, "Track");
  f.w.Step();
  const float moved = belt->TextureOffset().y;
  EXPECT_GT(moved, 0);
  EXPECT_FLOAT_EQ(belt->TextureOffset().x, 0.3f);
  f.w.StepFrames(3);
  ASSERT_TRUE(f.line->HasTapeToFetch());
  const float stopped = belt->TextureOffset().y;
  f.w.StepFrames(10);
  EXPECT_EQ(belt->TextureOffset().y, stopped);

  Tape* head = f.line->Fetch();
  EXPECT_EQ(head->ColorData(), f.red);
  EXPECT_FALSE(f.line->HasTapeToFetch());
  EXPECT_EQ(f.Counter(), "1");
  f.w.Step();
  EXPECT_GT(belt->TextureOffset().y, stopped);
}

TEST(TapesLineTest, ReorderBringsTheNeededRunsForward) {
  struct Case {
    const char* line;
    std::vector<std::pair<char, int>> entries;
    const char* after;
    bool changed;
  } cases[] = {
      {"RRRRR", {{'R', 2}}, "RRRRR", false},
      {"BRRRG", {{'R', 2}, {'B', 1}}, "RRBRG", true},
      {"BB", {{'B', 2}, {'R', 1}}, "BB", false},
      {"BRG", {{'G', 1}}, "GRB", true},
      {"BRG", {{'G', 1}, {'R', 1}, {'B', 1}}, "GRB", true},
      {"RGRG", {{'B', 1}}, "RGRG", false},  // no run of that colour
      {"RBRBR", {{'R', 1}, {'R', 1}, {'R', 1}}, "RRRBB", true},
      {"BRG", {}, "BRG", false},
      // An entry that needs no tape brings nothing: its run is cut to none.
      {"GGR", {{'G', 0}}, "GGR", false},
      {"GRB", {{'G', 0}, {'R', 1}}, "RGB", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    LineFixture f(c.line);
    const auto before = f.Lengths();
    TapesLine::ColorNeeds entries;
    for (auto [letter, n] : c.entries) {
      entries.emplace_back(letter == 'R' ? f.red : letter == 'B' ? f.blue : f.green, n);
    }
    EXPECT_EQ(f.line->ReorderTapes(entries), c.changed);
    EXPECT_EQ(f.Colors(), c.after);
    f.w.StepSeconds(1.0);
    EXPECT_EQ(f.Colors(), c.after);
    // Slots keep their distances: the tapes traded places, not the line its shape (a line
    // that was not reordered has moved on as a whole).
    const auto after = f.Lengths();
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_NEAR(after[i] - after[0], before[i] - before[0], 1e-4) << "slot " << i;
    }
    if (c.changed) {
      EXPECT_EQ(after, before);
    }
    for (auto& t : f.line->Queue()) {
      EXPECT_NEAR(t->GetTransform().Position().x, t->Length(), 1e-3);
    }
  }
}

TEST(TapesLineTest, ReorderStillsTheLineAndOffersTheNewHeadWhenDone) {
  LineFixture f("BRRRG");
  EXPECT_TRUE(f.line->ReorderTapes({{f.red, 2}, {f.blue, 1}}));
  EXPECT_FALSE(f.line->ReorderTapes({{f.green, 1}})) << "a reorder is running";
  EXPECT_FALSE(f.line->HasTapeToFetch());
  const float head = f.line->PreviewTape()->Length();
  f.w.StepFrames(5);
  EXPECT_EQ(f.line->PreviewTape()->Length(), head) << "the line stands still";
  EXPECT_FALSE(f.line->HasTapeToFetch());
  f.w.StepSeconds(1.0);
  EXPECT_TRUE(f.line->HasTapeToFetch()) << "offered wherever it stands";
  EXPECT_EQ(f.line->PreviewTape()->ColorData(), f.red);
  EXPECT_EQ(f.line->PreviewTape()->Length(), 2.0f);
  EXPECT_EQ(f.Counter(), "5");
}

TEST(TapesLineTest, AnEmptyReorderRebuildsTheQueueAndOffersTheHead) {
  LineFixture f("BR");
  EXPECT_FALSE(f.line->ReorderTapes({}));
  EXPECT_FALSE(f.line->HasTapeToFetch());
  f.w.StepFrames(2);
  EXPECT_TRUE(f.line->HasTapeToFetch());
  EXPECT_EQ(f.Colors(), "BR");
}

// The jumps aim at the slots on the track wherever the tapes' parent has been put.
TEST(TapesLineTest, ReorderJumpsLandOnTheTrackUnderAMovedAndTurnedParent) {
  LineFixture f("BRG");
  engine::Object* holder = &f.line->Queue()[0]->GetObject().GetTransform().Parent()->GetObject();
  holder->GetTransform().SetLocal({1, 0, 3}, engine::Transform::EulerToQuat({0, 90, 0}), {1, 1, 1});
  f.w.Step();
  const float slot0 = f.line->PreviewTape()->Length(), slot2 = slot0 - 1.0f;
  ASSERT_TRUE(f.line->ReorderTapes({{f.green, 1}}));
  Tape* green = f.line->PreviewTape();
  Tape* blue = f.line->Queue()[2].Get();
  const auto& juice = game::SettingsFacade::Instance().JuiceSettings().TapesLine();
  // On the way and just before landing (the exchange of distances then puts them on the
  // track anyway), the tapes keep to the track's line and approach their new slots.
  float highest = 0;
  for (float t = 0; t + 1.0f / 60 < juice.ReorderDuration; t += 1.0f / 60) {
    f.w.Step();
    for (Tape* tape : {green, blue}) {
      const glm::vec3 p = tape->GetTransform().Position();
      EXPECT_NEAR(p.z, 0, 1e-3f) << "off the track's line at " << t;
      EXPECT_GE(p.x, slot2 - 1e-3f);
      EXPECT_LE(p.x, slot0 + 1e-3f);
      highest = std::max(highest, p.y);
    }
  }
  EXPECT_GT(highest, 0.1f) << "they jump";
  EXPECT_NEAR(green->GetTransform().Position().x, slot0, 0.1f);
  EXPECT_NEAR(blue->GetTransform().Position().x, slot2, 0.1f);
  f.w.StepSeconds(0.5);
  EXPECT_NEAR(green->GetTransform().Position().x, slot0, 1e-3f);
  EXPECT_NEAR(blue->GetTransform().Position().x, slot2, 1e-3f);
}

// The first swap moves B from slot 0 to slot 2 of "BGR" (R comes to slot 0); the second
// moves it on to slot 1: its distance is exchanged twice, in time order.
TEST(TapesLineTest, ATapeInTwoSwapsTradesItsDistanceTwiceInTimeOrder) {
  LineFixture f("BGR");
  Tape* b = f.line->PreviewTape();
  EXPECT_TRUE(f.line->ReorderTapes({{f.red, 1}, {f.blue, 1}}));
  EXPECT_EQ(f.Colors(), "RBG");
  const auto& juice = game::SettingsFacade::Instance().JuiceSettings().TapesLine();
  // Past the first exchange, before the second.
  f.w.Step(juice.ReorderDuration + juice.ReorderInterval / 2);
  EXPECT_FLOAT_EQ(b->Length(), 1.0f);
  f.w.Step(juice.ReorderInterval);
  EXPECT_FLOAT_EQ(b->Length(), 1.5f);
  f.w.StepSeconds(0.5);
  EXPECT_EQ(f.Lengths(), (std::vector<float>{2.0f, 1.5f, 1.0f}));
  EXPECT_NEAR(b->GetTransform().Position().x, 1.5f, 1e-3);
  EXPECT_NEAR(b->GetTransform().Position().y, 0, 1e-3);
}

// The head is marked wherever it is: as the line moves, when it is fetched and the next
// tape takes over, once a parked tape comes onto the track, after a reorder, and not at
// all on an empty line.
TEST(TapesLineTest, TheHeadMarkerFollowsTheHeadTape) {
  LineFixture f("RBG", {0.6f, 0.1f, -3.0f});
  f.w.Step();
  Tape* t0 = f.line->Queue()[0].Get();
  Tape* t1 = f.line->Queue()[1].Get();
  Tape* t2 = f.line->Queue()[2].Get();
  EXPECT_EQ(f.Marked(), t0);
  f.w.StepSeconds(0.5);
  EXPECT_GT(t0->Length(), 1.0f) << "moving";
  EXPECT_EQ(f.Marked(), t0);

  f.line->Fetch();
  f.w.Step();
  EXPECT_EQ(f.Marked(), t1) << "the next tape is the head";
  f.line->Fetch();
  f.w.Step();
  EXPECT_EQ(f.Marked(), nullptr) << "the new head is parked before the track";
  f.w.StepSeconds(2.5);
  EXPECT_GT(t2->Length(), 0.0f);
  EXPECT_EQ(f.Marked(), t2) << "and marked once it is on it";
  f.line->Fetch();
  f.w.Step();
  EXPECT_EQ(f.Marked(), nullptr) << "an empty line marks nothing";

  LineFixture g("BRRRG");
  g.w.Step();
  EXPECT_EQ(g.Marked()->ColorData(), g.blue);
  ASSERT_TRUE(g.line->ReorderTapes({{g.red, 2}, {g.blue, 1}}));
  g.w.StepFrames(3);
  const Tape* jumping = g.Marked();
  ASSERT_NE(jumping, nullptr);
  EXPECT_EQ(jumping->ColorData(), g.red) << "the tape jumping to the head is marked at once";
  g.w.StepSeconds(1.0);
  EXPECT_EQ(g.Marked(), jumping);
}
