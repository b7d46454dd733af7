#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/data/AssetStore.h"
#include "game/data/SettingsFacade.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

using Vec3 = std::array<double, 3>;
using Matrix = std::array<Vec3, 3>;

// Colours are authored as sRGB and arrive linear from the loader: lightness is judged on
// linear light.
Vec3 ToLinear(const engine::Color& c) {
  return {c.r, c.g, c.b};
}

double Luminance(const Vec3& rgb) {
  return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

Vec3 Lab(const Vec3& rgb) {
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.9505;
  const double y = Luminance(rgb);
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.089;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

Vec3 Apply(const Matrix& m, const Vec3& v) {
  Vec3 out{};
  for (int i = 0; i < 3; ++i) {
    out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
  }
  return out;
}

}  // namespace

// At least eight colours that stay apart for players with full colour vision and for the
// two common red-green deficiencies (simulated at full severity).
TEST(ShippedColorsTest, ColoursStayDistinctForColourBlindPlayers) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game_testing::ScopedSettingsStore scope(&store);
  const auto& colors = game::SettingsFacade::Instance().ColorDataCollection().ColorDatas();
  ASSERT_GE(colors.size(), 8u);

  struct Vision {
    const char* name;
    Matrix m;
  };
  const std::vector<Vision> visions = {
      {"full", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
      {"protan",
       {{{0.152286, 1.052583, -0.204868},
         {0.114503, 0.786281, 0.099216},
         {-0.003882, -0.048116, 1.051998}}}},
      {"deutan",
       {{{0.367322, 0.860646, -0.227968},
         {0.280085, 0.672501, 0.047413},
         {-0.011820, 0.042940, 0.968881}}}},
  };
  for (const auto& v : visions) {
    for (size_t i = 0; i < colors.size(); ++i) {
      for (size_t j = i + 1; j < colors.size(); ++j) {
        Vec3 a = Lab(Apply(v.m, ToLinear(colors[i]->Color())));
        Vec3 b = Lab(Apply(v.m, ToLinear(colors[j]->Color())));
        double d = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        EXPECT_GE(d, 20.0) << v.name << ": " << colors[i]->Name() << " and " << colors[j]->Name();
      }
    }
  }

  const double red = Luminance(
      ToLinear(game::SettingsFacade::Instance().ColorDataCollection().DataByName("Red").Color()));
  const double green = Luminance(
      ToLinear(game::SettingsFacade::Instance().ColorDataCollection().DataByName("Green").Color()));
  EXPECT_GT(std::abs(red - green), 0.2) << "red and green differ in lightness as well";
}
