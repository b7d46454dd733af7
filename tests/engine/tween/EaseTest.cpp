/*
 * Compares the ease functions and animation curves with known values, then follows both from JSON
 * content into running tweens. EaseRecord names its fields in Visit, Read fills one through
 * JsonFieldReader and returns the content errors, and the record's ease and curve are handed to
 * TweenSystem. Unset is an enum value of its own that evaluates as the default ease, and it is
 * what a record keeps when the name is not known.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/data/JsonFields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Ease;

// One row of expected outputs; inputs 0 and 1 need no column, as each ease must give exactly 0 and
// 1 there.
struct EaseCase {
  Ease ease;
  float at25, at50, at75;
};

// Reference values of the standard ease definitions at 0.25, 0.5 and 0.75.
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0.25f, 0.5f, 0.75f},
    {Ease::InSine, 0.0761205f, 0.292893f, 0.617317f},
    {Ease::OutSine, 0.382683f, 0.707107f, 0.92388f},
    {Ease::InOutSine, 0.146447f, 0.5f, 0.853553f},
    {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
    {Ease::InQuart, 0.00390625f, 0.0625f, 0.316406f},
    {Ease::OutQuart, 0.683594f, 0.9375f, 0.996094f},
    {Ease::InOutQuart, 0.03125f, 0.5f, 0.96875f},
    {Ease::InQuint, 0.000976562f, 0.03125f, 0.237305f},
    {Ease::OutQuint, 0.762695f, 0.96875f, 0.999023f},
    {Ease::InOutQuint, 0.015625f, 0.5f, 0.984375f},
    {Ease::InExpo, 0.00552427f, 0.03125f, 0.176777f},
    {Ease::OutExpo, 0.823223f, 0.96875f, 0.994476f},
    {Ease::InOutExpo, 0.015625f, 0.5f, 0.984375f},
    {Ease::InCirc, 0.0317542f, 0.133975f, 0.338562f},
    {Ease::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {Ease::InOutCirc, 0.0669873f, 0.5f, 0.933013f},
    {Ease::InBack, -0.0641366f, -0.0876975f, 0.18259f},
    {Ease::OutBack, 0.81741f, 1.0877f, 1.06414f},
    {Ease::InOutBack, -0.0996818f, 0.5f, 1.09968f},
    {Ease::InElastic, -0.00552427f, -0.015625f, 0.0883883f},
    {Ease::OutElastic, 0.911612f, 1.01562f, 1.00552f},
    {Ease::InOutElastic, 0.0119694f, 0.5f, 0.988031f},
    {Ease::InBounce, 0.0273438f, 0.234375f, 0.527344f},
    {Ease::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {Ease::InOutBounce, 0.117188f, 0.5f, 0.882812f},
};

TEST(EaseTest, EveryEaseMatchesItsStandardDefinition) {
  ASSERT_EQ(std::size(kEaseCases), engine::EnumNames<Ease>::Get().size() - 1)
      << "every ease kind but Unset has a row";
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(engine::EnumNames<Ease>::Get()[static_cast<int>(c.ease)]);
    EXPECT_EQ(engine::EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.25f), c.at25, 2e-5f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.5f), c.at50, 2e-5f);
    EXPECT_NEAR(engine::EaseValue(c.ease, 0.75f), c.at75, 2e-5f);
    EXPECT_EQ(engine::EaseValue(c.ease, 1.0f), 1.0f);
  }
}

TEST(EaseTest, UnsetIsTheDefaultOutQuad) {
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
  for (float t : {0.1f, 0.25f, 0.6f}) {
    // At t = 0.25 this is 1 - 0.75 * 0.75 = 0.4375, the OutQuad figure in the table.
    EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Unset, t), 1 - (1 - t) * (1 - t));
  }
}

TEST(AnimationCurveTest, HermiteBetweenKeysAndFlatOutside) {
  // A key at 0 (value 0, slope 0) and at 2 (value 1, slope 0): smoothstep over [0, 2].
  engine::AnimationCurve curve({{2, 1, 0, 0}, {0, 0, 0, 0}});
  // The keys above are given out of order and must still be used by time. At 0.5, a quarter of the
  // span, smoothstep gives 3 * 0.0625 - 2 * 0.015625 = 0.15625; before the first key and after the
  // last the end values hold.
  struct {
    float time, value;
  } cases[] = {{-1, 0}, {0, 0}, {0.5f, 0.15625f}, {1, 0.5f}, {1.5f, 0.84375f}, {2, 1}, {5, 1}};
  for (auto c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-6f) << c.time;
  // Tangents are slopes per second: a straight line keeps them along its span.
  engine::AnimationCurve line = engine::AnimationCurve::Linear(1, 2, 3, 6);
  // From 2 at time 1 to 6 at time 3 the slope is 2, so 1.5 seconds in the value is 2 + 1.5 * 2 =
  // 5.
  EXPECT_NEAR(line.Evaluate(2.5f), 5.0f, 1e-5f);
}

// An authored record with an ease by name and a curve, as settings assets hold them.
struct EaseRecord {
  Ease ease = Ease::Unset;
  engine::AnimationCurve curve;
  void Visit(engine::Fields& f) {
    f("ease", ease);
    f("curve", curve);
  }
};

// Fills record in place and gathers the reported errors in a list, so a test can check how many
// there are and where they point.
std::vector<engine::ContentError> Read(const nlohmann::json& json, EaseRecord& record) {
  std::vector<engine::ContentError> errors;
  engine::JsonFieldReader::Options o;
  o.file = "test.json";
  o.report = [&](engine::ContentError e) { errors.push_back(std::move(e)); };
  engine::JsonFieldReader(json, o).ReadRoot(record);
  return errors;
}

TEST(EaseTest, EaseNamesAndCurvesLoadFromContentAndDriveTweens) {
  auto json = nlohmann::json::parse(R"({
    "ease": "InOutSine",
    "curve": {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                       {"time": 1, "value": 1, "inTangent": 2, "outTangent": 0}]}})");
  EaseRecord record;
  std::vector<engine::ContentError> errors = Read(json, record);
  ASSERT_TRUE(errors.empty());
  EXPECT_EQ(record.ease, Ease::InOutSine);

  testing_support::TestWorld w;
  auto& tweens = w->System<engine::TweenSystem>();
  float eased = 0, curved = 0;
  auto setEased = [&](float v) { eased = v; };
  auto setCurved = [&](float v) { curved = v; };
  tweens.Float(0, 10, setEased, 1.0f).SetEase(record.ease);
  tweens.Float(0, 10, setCurved, 1.0f).SetEase(record.curve);
  w.StepFrames(15);  // a quarter of the way
  EXPECT_NEAR(eased, 10 * engine::EaseValue(Ease::InOutSine, 0.25f), 1e-3f);
  EXPECT_NEAR(curved, 10 * record.curve.Evaluate(0.25f), 1e-3f);
  // The curve leaves 0 with slope 2 and arrives at 1 with slope 2, which puts it at 0.34375 a
  // quarter of the way, so the tween reads about 3.44; a straight line would read 2.5.
  EXPECT_GT(curved, 2.5f) << "the curve's steep start is used, not a straight line";
}

TEST(EaseTest, UnknownEaseNameIsAContentError) {
  auto json = nlohmann::json::parse(R"({"ease": "InOutWobble", "curve": {"keys": []}})");
  EaseRecord record;
  std::vector<engine::ContentError> errors = Read(json, record);
  // The empty key list is no error, so just the ease is reported. A wrong count must end the test
  // here, as the next lines read errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].pointer, "/ease");
  EXPECT_NE(errors[0].message.find("InOutWobble"), std::string::npos) << errors[0].message;
  // The unknown name leaves the field at its default.
  EXPECT_EQ(record.ease, Ease::Unset);
}

}  // namespace
