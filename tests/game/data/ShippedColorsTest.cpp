/*
 * Measures the shipped palette in Lab, where the straight-line distance between two colours
 * roughly follows how different they look. Colours come from the settings facade as linear RGB,
 * may pass through a colour-vision matrix, and are then converted to Lab. The first test compares
 * the colours pair by pair under each vision; the second compares every blocked material with all
 * free colours and then checks its lightness, chroma and hue. Both install the store for the
 * shipped assets before reading the facade, which loads from it.
 */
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

// The weights hold for linear components only. They add up to 1, so white gives 1, while pure
// green gives 0.7152 and pure red 0.2126. Lab uses the same sum as its y.
double Luminance(const Vec3& rgb) {
  return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
}

// Goes by way of XYZ, each axis divided by its value for white. White therefore gives x = y = z =
// 1 and ends at (100, 0, 0). For small t a straight line replaces the cube root, which is
// infinitely steep at zero; black gives f = 16/116 and so a lightness of 0.
Vec3 Lab(const Vec3& rgb) {
  const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.9505;
  const double y = Luminance(rgb);
  const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.089;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Clamps because the vision matrices have negative entries and some above 1. Pure green under
// "protan" comes to (1.052583, 0.786281, -0.048116) and is returned as (1, 0.786281, 0).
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
  // Each row of a matrix adds up to 1 within rounding, so greys and white pass through unchanged.
  // The identity lets full vision share the same loop.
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
      // Starting past i measures each pair once and never a colour against itself, whose distance
      // of 0 would fail.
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

namespace {

struct Lch {
  double l, c, h;  // lightness, chroma, hue in degrees
};

// atan2 gives -180 to 180 degrees, so negative angles are lifted by a full turn: a = 0, b = -1
// gives -90 and becomes 270.
Lch ToLch(const Vec3& lab) {
  constexpr double kPi = 3.14159265358979323846;
  double h = std::atan2(lab[2], lab[1]) * 180.0 / kPi;
  if (h < 0) h += 360.0;
  return {lab[0], std::hypot(lab[1], lab[2]), h};
}

double DeltaE(const Vec3& a, const Vec3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Takes the shorter way round the circle, so the result lies in 0 to 180: hues 350 and 10 are 340
// apart by subtraction, and the gap is 20.
double HueGap(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

// A blocked bottle must still say which colour it is: its material is a darker, duller
// shade of the same hue, and of all the free colours the nearest one is its own.
TEST(ShippedColorsTest, BlockedShadesStayNearestToTheirOwnColour) {
  testing_support::LogCapture quiet;
  engine::AssetStore store(engine::AssetStore::DefaultRoot());
  game_testing::ScopedSettingsStore scope(&store);
  const auto& colors = game::SettingsFacade::Instance().ColorDataCollection().ColorDatas();

  // Every shipped colour, so a new one cannot slip in untested.
  const std::vector<std::string> table = {"Red", "Orange", "Yellow", "Green", "Teal",
                                          "Sky", "Blue",   "Violet", "Pink",  "White"};
  std::vector<std::string> shipped;
  for (const auto& c : colors) shipped.push_back(c->Name());
  // Order counts as well as names, so adding, removing or moving a colour stops the test here
  // until the table is updated.
  ASSERT_EQ(shipped, table);

  for (const auto& color : colors) {
    const Vec3 free = Lab(ToLinear(color->Color()));
    for (const auto& kind : color->BottleTypeToMaterials()) {
      SCOPED_TRACE(color->Name() + " " + kind.BottleTypeName);
      // Both materials are dereferenced below, so a missing one has to end the test.
      ASSERT_TRUE(kind.InactiveMaterial && kind.ActiveMaterial);
      EXPECT_EQ(kind.ActiveMaterial->GetColor(), color->Color()) << "free bottles wear the colour";
      const Vec3 blocked = Lab(ToLinear(kind.InactiveMaterial->GetColor()));

      // The null check accepts the first colour whatever its gap, so the starting 0 is never
      // compared. On a tie the earlier colour stays.
      const game::ColorData* nearest = nullptr;
      double nearestGap = 0, ownGap = DeltaE(blocked, free);
      for (const auto& other : colors) {
        const double gap = DeltaE(blocked, Lab(ToLinear(other->Color())));
        if (!nearest || gap < nearestGap) {
          nearest = other.Get();
          nearestGap = gap;
        }
      }
      EXPECT_EQ(nearest, color.Get()) << "nearest free colour is " << nearest->Name() << " (dE "
                                      << nearestGap << ", own dE " << ownGap << ")";

      const Lch f = ToLch(free), b = ToLch(blocked);
      // A free colour of lightness 60 needs a blocked shade of 54 or less.
      EXPECT_LE(b.l, 0.9 * f.l) << "a blocked shade is visibly darker";
      EXPECT_LE(b.c, f.c + 0.5) << "and no brighter in colour";
      // Hue means little for a near-grey.
      if (f.c >= 10.0) {
        EXPECT_LE(HueGap(b.h, f.h), 5.0) << "and keeps the hue";
      }
    }
  }
}
