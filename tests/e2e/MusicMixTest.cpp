#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "game/data/SettingsFacade.h"
#include "game/services/AudioManager.h"
#include "game/services/MusicPlayer.h"
#include "tests/e2e/GameDriver.h"

using e2e_testing::Game;
using e2e_testing::UIState;

namespace {

constexpr int kRate = engine::AudioClip::SampleRate;

struct Levels {
  float peak = 0, rms = 0;
};

// Mono (left) samples of the stereo frames [from, to).
std::vector<float> Left(const std::vector<float>& stereo, size_t from, size_t to) {
  std::vector<float> out;
  for (size_t i = from; i < to && 2 * i < stereo.size(); ++i) out.push_back(stereo[2 * i]);
  return out;
}

Levels Measure(const std::vector<float>& mono) {
  Levels l;
  double sum = 0;
  for (float s : mono) {
    l.peak = std::max(l.peak, std::abs(s));
    sum += double(s) * s;
  }
  l.rms = mono.empty() ? 0 : static_cast<float>(std::sqrt(sum / mono.size()));
  return l;
}

// Power by frequency band, from Hann-windowed 8192-point transforms averaged over the signal.
std::vector<double> BandPower(const std::vector<float>& mono, const std::vector<double>& edges) {
  constexpr size_t n = 8192;
  std::vector<double> power(edges.size() - 1, 0.0);
  for (size_t start = 0; start + n <= mono.size(); start += n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
      const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (n - 1));
      a[i] = mono[start + i] * hann;
    }
    // Iterative radix-2 transform.
    for (size_t i = 1, j = 0; i < n; ++i) {
      size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
      const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / len);
      for (size_t i = 0; i < n; i += len) {
        std::complex<double> wk = 1;
        for (size_t k = 0; k < len / 2; ++k, wk *= w) {
          const auto u = a[i + k], v = a[i + k + len / 2] * wk;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
        }
      }
    }
    for (size_t k = 1; k < n / 2; ++k) {
      const double f = double(k) * kRate / n;
      for (size_t b = 0; b + 1 < edges.size(); ++b) {
        if (f >= edges[b] && f < edges[b + 1]) power[b] += std::norm(a[k]);
      }
    }
  }
  return power;
}

// The shipped game at the main menu with every mixed frame kept.
struct RecordedGame {
  RecordedGame() {
    auto out = std::make_unique<engine::NullAudioOutput>();
    output = out.get();
    output->KeepMixed(static_cast<size_t>(kRate) * 40);
    g.w->System<engine::AudioSystem>().SetOutput(std::move(out));
    g.w.prefs->SetInt("CompleteLevelsCount", 3);
  }
  size_t Frames() const { return output->Mixed().size() / 2; }
  Game g{3};
  engine::NullAudioOutput* output = nullptr;
};

}  // namespace

// The music under the main menu is a tune, not noise or silence: loud enough to hear,
// nowhere near clipping, with a bass line, a melody and percussion in their own bands;
// an effect stands out above it; the sound switch silences it with everything else.
TEST(MusicMixTest, TheMusicIsAudibleBalancedAndSilencedByTheSoundSwitch) {
  RecordedGame r;
  ASSERT_TRUE(r.g.ReachState(UIState::Start));
  ASSERT_NE(game::MusicPlayer::Instance(), nullptr);
  r.g.w.StepSeconds(3);  // past the fade-in
  const size_t musicFrom = r.Frames();
  r.g.w.StepSeconds(8);
  const std::vector<float> music = Left(r.output->Mixed(), musicFrom, r.Frames());
  const Levels m = Measure(music);
  EXPECT_GT(m.rms, 0.01f) << "audible (-40 dBFS)";
  EXPECT_LT(m.peak, 0.6f) << "quiet, far from clipping";
  const std::vector<double> edges{30, 250, 2500, 5000, 16000};
  const std::vector<double> bands = BandPower(music, edges);
  double total = 0;
  for (double b : bands) total += b;
  ASSERT_GT(total, 0);
  EXPECT_GT(bands[0] / total, 0.1) << "bass line and kick";
  EXPECT_GT(bands[1] / total, 0.1) << "melody and chords";
  EXPECT_GT(bands[3] / total, 1e-4) << "hats";
  EXPECT_LT(bands[3] / total, 0.2) << "percussion stays under the tune";

  // A win chime over the music is clearly louder than the music alone.
  const size_t chimeFrom = r.Frames();
  game::AudioManager::Instance()->Play(
      &game::AudioManager::Instance()->GetObject(),
      game::SettingsFacade::Instance().JuiceSettings().WinScreen().VictorySound);
  r.g.w.StepSeconds(1);
  const Levels chime = Measure(Left(r.output->Mixed(), chimeFrom, r.Frames()));
  EXPECT_GT(chime.peak, 1.5f * m.peak) << "music " << m.peak << ", with the chime " << chime.peak;

  r.g.Prefs()->SetSoundEnabled(false);
  r.g.w.StepSeconds(1);
  const size_t offFrom = r.Frames();
  r.g.w.StepSeconds(3);
  EXPECT_LT(Measure(Left(r.output->Mixed(), offFrom, r.Frames())).peak, 1e-3f);
  r.g.Prefs()->SetSoundEnabled(true);
  r.g.w.StepSeconds(1);
  const size_t onFrom = r.Frames();
  r.g.w.StepSeconds(3);
  EXPECT_GT(Measure(Left(r.output->Mixed(), onFrom, r.Frames())).rms, 0.005f) << "back on";
}
