/*
 * Runs particle systems through simulated time and checks the number, place, size and colour of
 * their particles against values worked out by hand or stepped alongside. A helper builds each
 * system on an inactive object that emits nothing by itself; the test then sets what it needs and
 * activates the object. Particles come from playing, on waking or by an explicit call, or from a
 * direct Emit, and stepping the world ages and moves them. The order is therefore configure,
 * activate, start, step, check.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "tests/support/TestWorld.h"

using engine::ParticleSystem;

namespace {

// Returns the system with its object still inactive, so the caller can go on configuring it and
// must activate the object itself. The defaults are a rate of 0, a life of exactly one second and
// a single one-second cycle.
ParticleSystem* MakeSystem(testing_support::TestWorld& w, bool playOnAwake = false) {
  auto* obj = w->CreateObject("Effect");
  obj->SetActive(false);  // configure before Awake
  auto* ps = obj->AddComponent<ParticleSystem>();
  ps->SetPlayOnAwake(playOnAwake);
  ps->SetRate(0);
  ps->SetLifetime(1, 1);
  ps->SetDuration(1, false);
  return ps;
}

TEST(ParticleSystemTest, CountsOverTimeFollowRateBurstsAndLifetime) {
  struct Case {
    const char* what;
    float rate;
    std::vector<engine::ParticleBurst> bursts;
    float lifetime;
    bool looping;
    float duration;
    std::vector<std::pair<float, size_t>> countAt;  // seconds since play, count
  };
  // In the first case 30 a second for 0.25 s makes 7.5, of which 7 whole particles exist, and the
  // half-second life caps the count at 30 * 0.5 = 15. In the second, the five from the start die
  // at 2 s, leaving at 2.2 s the three born at 0.5 s. In the last, the 0.5 s loop fires again at
  // 0.5 and 1.0 s, giving 4, 8 and 12.
  const Case cases[] = {
      {"rate fills up and lifetime caps it",
       30,
       {},
       0.5f,
       true,
       1,
       {{0.25f, 7}, {1.0f, 15}, {2.0f, 15}}},
      {"burst at start and later",
       0,
       {{0, 5}, {0.5f, 3}},
       2,
       false,
       1,
       {{0.1f, 5}, {0.6f, 8}, {1.9f, 8}, {2.2f, 3}}},
      {"one cycle, then it stops emitting",
       20,
       {},
       5,
       false,
       1,
       {{0.5f, 10}, {1.0f, 20}, {3.0f, 20}}},
      {"bursts repeat each loop", 0, {{0, 4}}, 10, true, 0.5f, {{0.1f, 4}, {0.6f, 8}, {1.1f, 12}}},
  };
  for (const Case& c : cases) {
    testing_support::TestWorld w;
    ParticleSystem* ps = MakeSystem(w);
    ps->SetRate(c.rate);
    ps->SetBursts(c.bursts);
    ps->SetLifetime(c.lifetime, c.lifetime);
    ps->SetDuration(c.duration, c.looping);
    ps->GetObject().SetActive(true);
    ps->Play();
    double t = 0;
    for (auto [at, count] : c.countAt) {
      // The table's times count from Play, so only the part since the last check is stepped.
      w.StepSeconds(at - t);
      t = at;
      EXPECT_EQ(ps->ParticleCount(), count) << c.what << " at " << at << " s";
    }
  }
}

TEST(ParticleSystemTest, PlaysOnAwakeOnlyWhenAskedAndStopsOnDemand) {
  testing_support::TestWorld w;
  ParticleSystem* awake = MakeSystem(w, true);
  ParticleSystem* idle = MakeSystem(w, false);
  // Both get the same settings, so only the play-on-awake flag can explain different counts.
  for (auto* ps : {awake, idle}) {
    ps->SetRate(60);
    ps->SetLifetime(0.5f, 0.5f);
    ps->SetDuration(1, true);
    ps->GetObject().SetActive(true);
  }
  w.StepSeconds(0.5);
  EXPECT_TRUE(awake->IsPlaying());
  // 60 a second with a half-second life settles at 30.
  EXPECT_EQ(awake->ParticleCount(), 30u);
  EXPECT_EQ(idle->ParticleCount(), 0u);
  // Emission off: no new particles, the old ones live out.
  awake->SetEmissionEnabled(false);
  w.StepSeconds(0.5);
  EXPECT_EQ(awake->ParticleCount(), 0u) << "every particle reached its half-second life";
  awake->SetEmissionEnabled(true);
  w.StepSeconds(0.5);
  EXPECT_EQ(awake->ParticleCount(), 30u);
  awake->Stop();
  EXPECT_FALSE(awake->IsPlaying());
  // Stop without an argument only ends the emission, and the system counts as alive while
  // particles remain. Stop(true) below removes those too, so the count and IsAlive drop without
  // another step.
  EXPECT_TRUE(awake->IsAlive());
  w.StepSeconds(0.25);
  EXPECT_EQ(awake->ParticleCount(), 15u) << "stopped: only the older half has died";
  awake->Stop(true);
  EXPECT_EQ(awake->ParticleCount(), 0u);
  EXPECT_FALSE(awake->IsAlive());
}

TEST(ParticleSystemTest, GravitySpeedAndSpreadPlaceParticles) {
  testing_support::TestWorld w;
  ParticleSystem* ps = MakeSystem(w);
  ps->GetTransform().SetPosition({1, 2, 3});
  ps->GetTransform().SetEulerAngles({-90, 0, 0});  // forward turned to +Y
  // Equal minimum and maximum, here and for the lifetime, together with a spread of 0 leave
  // nothing to chance, so the path can be computed exactly.
  ps->SetStartSpeed(4, 4);
  ps->SetSpreadAngle(0);
  ps->SetGravityModifier(1);
  ps->SetLifetime(10, 10);
  ps->GetObject().SetActive(true);
  ps->Emit(1);
  const int frames = 30;
  w.StepFrames(frames);
  const float dt = testing_support::TestWorld::kDt;
  // Semi-implicit steps: v_n = 4 - g n dt, y = sum of v_n dt.
  float y = 0, v = 4;
  for (int i = 0; i < frames; ++i) {
    // The velocity must change before the position, as in the system itself. The other order would
    // end about 0.08 higher after these 30 frames, far outside the tolerance.
    v -= 9.81f * dt;
    y += v * dt;
  }
  const auto& p = ps->GetParticle(0);
  EXPECT_NEAR(p.position.x, 1, 1e-4f);
  EXPECT_NEAR(p.position.z, 3, 1e-4f);
  EXPECT_NEAR(p.position.y, 2 + y, 1e-4f);

  // A 30 degree cone: every direction within it, and not all the same.
  ParticleSystem* cone = MakeSystem(w);
  cone->SetSpreadAngle(30);
  cone->SetStartSpeed(1, 1);
  cone->SetMaxParticles(500);
  cone->GetObject().SetActive(true);
  cone->Emit(500);
  w.Step();
  // This cone is not turned and points along +Z, so the z of a unit direction is the cosine of its
  // angle to the axis, and the smallest one belongs to the widest particle. It may not fall below
  // cos 30, about 0.866, but must fall below cos 25, about 0.906, which shows that the outer part
  // of the cone is used.
  float minCos = 1;
  for (const auto& q : cone->Particles()) minCos = std::min(minCos, glm::normalize(q.velocity).z);
  EXPECT_GE(minCos, std::cos(30 * 3.14159265f / 180) - 1e-4f);
  EXPECT_LT(minCos, std::cos(25 * 3.14159265f / 180));
  EXPECT_EQ(cone->ParticleCount(), 500u);
  cone->Emit(10);
  EXPECT_EQ(cone->ParticleCount(), 500u) << "the pool is full";
}

TEST(ParticleSystemTest, SizeAndColourOverLife) {
  testing_support::TestWorld w;
  ParticleSystem* ps = MakeSystem(w);
  ps->SetStartSize(2, 2);
  ps->SetLifetime(1, 1);
  ps->SetStartColor({1, 0.5f, 1, 1});
  ps->SetSizeOverLifetime(engine::AnimationCurve::Linear(0, 1, 1, 0));
  ps->SetColorOverLifetime(engine::ColorGradient({{0, {1, 1, 1, 1}}, {1, {0, 1, 1, 0}}}));
  ps->GetObject().SetActive(true);
  ps->Emit(1);
  w.StepFrames(15);  // a quarter of its life
  const auto& p = ps->GetParticle(0);
  // After a quarter of the life the curve stands at 0.75, so the size is 2 * 0.75 = 1.5. Red and
  // alpha fall from 1 to 0.75 the same way, while the gradient leaves green at its start value.
  EXPECT_NEAR(p.size, 1.5f, 1e-3f);
  EXPECT_NEAR(p.color.r, 0.75f, 1e-3f);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-3f) << "start colour times the gradient";
  EXPECT_NEAR(p.color.a, 0.75f, 1e-3f);
}

TEST(ParticleSystemTest, TheSameSeedRepeatsAndAnotherDiffers) {
  // Each run builds its own world, so nothing but the seed can differ between them.
  auto run = [](uint64_t seed) {
    testing_support::TestWorld w;
    ParticleSystem* ps = MakeSystem(w);
    ps->SetSpreadAngle(60);
    ps->SetStartSpeed(1, 3);
    ps->SetLifetime(0.5f, 2);
    ps->SetRate(40);
    ps->GetObject().SetActive(true);
    ps->SetSeed(seed);
    ps->Play();
    w.StepSeconds(0.6);
    std::vector<float> out;
    // Folds place and lifetime into one number per particle. The factor 3 keeps x and y from being
    // interchangeable, and the vectors are later compared exactly, without a tolerance.
    for (const auto& p : ps->Particles())
      out.push_back(p.position.x + p.position.y * 3 + p.lifetime);
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  // Two empty runs would be equal as well and prove nothing.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

}  // namespace
