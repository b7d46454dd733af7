/*
 * Turns solved levels into difficulty points, then sums them up as a Markdown table and as a
 * bitmap. Regular is the common first step: it drops the tutorials and keeps the input order, so a
 * point's index plus one is its regular-level number. Groups cuts the points into tens, Section
 * prints those groups, and Chart draws both points and groups on a Canvas, which clips whatever
 * falls outside the bitmap.
 */
#include "tools/LevelCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/LevelDifficulty.h"

namespace tools {

namespace {

struct Point {
  double difficulty = 0;
  double nextColourWins = 0;
  std::string type;
};

// A level that LevelDifficulty can't rate stays in the list at -1, so the numbering has no gaps.
std::vector<Point> Regular(const std::vector<SolveRun::Solved>& levels) {
  std::vector<Point> points;
  for (const auto& l : levels) {
    if (l.model.levelType == "Tutorial") continue;
    points.push_back(
        {LevelDifficulty(l.model, l.result), l.result.nextColourWins.Share(), l.model.levelType});
  }
  return points;
}

// Takes its list by value, so sorting leaves the caller's order alone. An even count averages the
// middle two: 10, 20, 40, 50 gives 30. An empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Drawing on the chart's pixels.
class Canvas {
 public:
  Canvas(int width, int height) : _b(width, height) {
    Fill(0, 0, width, height, {255, 255, 255, 255});
  }
  // The x1 column and y1 row are left out, so rectangles that share an edge don't overlap.
  void Fill(int x0, int y0, int x1, int y1, glm::u8vec4 c) {
    for (int y = std::max(0, y0); y < std::min(_b.Height(), y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(_b.Width(), x1); ++x) _b.Set(x, y, c);
    }
  }
  // Scans the disc's bounding box with a pixel to spare, since the casts drop fractions, and sets
  // the pixels whose coordinates lie within r of the centre.
  void Disc(double cx, double cy, double r, glm::u8vec4 c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
      for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
        if (x >= 0 && y >= 0 && x < _b.Width() && y < _b.Height() &&
            (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
          _b.Set(x, y, c);
      }
    }
  }
  // Stamps discs at most a pixel apart along the longer axis, close enough for the chart's
  // 1.5-pixel line to show no breaks. The added one keeps steps above zero, so equal end points
  // don't divide by zero.
  void Line(double x0, double y0, double x1, double y1, double width, glm::u8vec4 c) {
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
    }
  }
  // Digits in a 3 x 5 pixel font, `scale` screen pixels to one, right-aligned at `right`.
  void Number(int value, int right, int top, int scale, glm::u8vec4 c) {
    static const char* const kDigits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                            "111001111001111", "101101111001001", "111100111001111",
                                            "111100111101111", "111001001001001", "111101111101111",
                                            "111101111001111"};
    const std::string text = std::to_string(value);
    // A digit takes three columns and a blank one, and the last blank is added back. For 100 at
    // scale 2 with right at 36, x starts at 14 and the last digit ends at 36. The value must not
    // be negative: a minus sign has no glyph.
    int x = right - static_cast<int>(text.size()) * 4 * scale + scale;
    for (char ch : text) {
      const char* glyph = kDigits[ch - '0'];
      for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 3; ++col) {
          if (glyph[row * 3 + col] == '1')
            Fill(x + col * scale, top + row * scale, x + (col + 1) * scale, top + (row + 1) * scale,
                 c);
        }
      }
      x += 4 * scale;
    }
  }
  engine::Bitmap Take() { return std::move(_b); }

 private:
  engine::Bitmap _b;
};

}  // namespace

std::vector<LevelCurve::Group> LevelCurve::Groups(const std::vector<SolveRun::Solved>& levels) {
  const std::vector<Point> points = Regular(levels);
  std::vector<Group> groups;
  // The last group may be short: 23 regular levels give 1-10, 11-20 and 21-23.
  for (size_t start = 0; start < points.size(); start += kGroupSize) {
    const size_t end = std::min(points.size(), start + kGroupSize);
    Group g;
    g.first = static_cast<int>(start) + 1;
    g.last = static_cast<int>(end);
    std::vector<double> difficulty, nextColour;
    for (size_t i = start; i < end; ++i) {
      const Point& p = points[i];
      difficulty.push_back(p.difficulty);
      nextColour.push_back(p.nextColourWins);
      // Each maximum starts from Group's -1, so a kind the group lacks stays at -1, which Section
      // prints as a dash.
      if (p.type == "Boss")
        g.bossDifficulty = std::max(g.bossDifficulty, p.difficulty);
      else if (p.type == "Bonus")
        g.bonusDifficulty = std::max(g.bonusDifficulty, p.difficulty);
      else
        g.hardestCommon = std::max(g.hardestCommon, p.difficulty);
    }
    g.medianDifficulty = Median(difficulty);
    g.medianNextColourWins = Median(nextColour);
    groups.push_back(g);
  }
  return groups;
}

std::string LevelCurve::Section(const std::vector<SolveRun::Solved>& levels) {
  std::string out =
      "\n## The curve\n\n"
      "levels/curve.png, written with the report, draws the Difficulty of every regular level.\n"
      "Per group of ten regular levels (numbered from the first after the lessons): the\n"
      "medians of the difficulty figure and of the next-colour player's win rate, the boss's\n"
      "figure against the hardest other level of its group, and the bonus's.\n\n"
      "| Group | Regular levels | Median difficulty | Median next-colour wins | Boss | Hardest "
      "other | Bonus |\n"
      "|---|---|---|---|---|---|---|\n";
  const auto figure = [](double d) {
    char text[16] = "-";
    if (d >= 0) std::snprintf(text, sizeof text, "%.0f", d);
    return std::string(text);
  };
  int index = 1;
  for (const Group& g : Groups(levels)) {
    char line[256];
    std::snprintf(line, sizeof line, "| %d | %d-%d | %.1f | %.0f%% | %s | %s | %s |\n", index++,
                  g.first, g.last, g.medianDifficulty, g.medianNextColourWins * 100,
                  figure(g.bossDifficulty).c_str(), figure(g.hardestCommon).c_str(),
                  figure(g.bonusDifficulty).c_str());
    out += line;
  }
  return out;
}

engine::Bitmap LevelCurve::Chart(const std::vector<SolveRun::Solved>& levels) {
  const std::vector<Point> points = Regular(levels);
  constexpr int kStep = 12, kLeft = 44, kRight = 16, kTop = 16, kBottom = 16, kPlot = 400;
  const int n = static_cast<int>(points.size());
  // Each level gets a 12-pixel column, so 30 levels make a chart 420 wide and 432 high. An empty
  // set still gets one column.
  Canvas c(kLeft + std::max(n, 1) * kStep + kRight, kTop + kPlot + kBottom);
  const auto x = [&](int i) { return kLeft + i * kStep + kStep / 2.0; };
  // Row 16 stands for 100 and row 416 for 0. The clamp puts an unrated level's -1 on the bottom
  // line.
  const auto y = [&](double d) { return kTop + kPlot * (1 - std::clamp(d, 0.0, 100.0) / 100); };
  const glm::u8vec4 grid{225, 225, 225, 255}, axis{150, 150, 150, 255}, ink{60, 60, 60, 255};
  for (int d = 0; d <= 100; d += 10) {
    const int row = static_cast<int>(y(d));
    c.Fill(kLeft, row, kLeft + n * kStep, row + 1, d % 50 == 0 ? axis : grid);
    if (d % 50 == 0) c.Number(d, kLeft - 8, row - 5, 2, ink);
  }
  for (int i = 0; i < n; i += kGroupSize)
    c.Fill(kLeft + i * kStep, kTop, kLeft + i * kStep + 1, kTop + kPlot, axis);
  for (const Group& g : Groups(levels)) {
    const int row = static_cast<int>(y(g.medianDifficulty));
    // Two pixels are trimmed from each end to part neighbouring bars: a full second group runs
    // from x 166 to 282.
    c.Fill(kLeft + (g.first - 1) * kStep + 2, row - 2, kLeft + g.last * kStep - 2, row + 2,
           {60, 170, 80, 255});
  }
  for (int i = 1; i < n; ++i)
    c.Line(x(i - 1), y(points[i - 1].difficulty), x(i), y(points[i].difficulty), 1.5, ink);
  // Dots come last so that they cover the line and the bars.
  for (int i = 0; i < n; ++i) {
    const Point& p = points[i];
    const bool dip = p.type == "Common" && i > 0 && i + 1 < n &&
                     p.difficulty < points[i - 1].difficulty &&
                     p.difficulty < points[i + 1].difficulty;
    glm::u8vec4 color{110, 110, 110, 255};
    double radius = 3.5;
    if (p.type == "Boss")
      color = {220, 40, 40, 255}, radius = 5.5;
    else if (p.type == "Bonus")
      color = {235, 170, 0, 255}, radius = 5;
    else if (dip)
      color = {40, 110, 230, 255}, radius = 4.5;
    c.Disc(x(i), y(p.difficulty), radius, color);
  }
  return c.Take();
}

}  // namespace tools
