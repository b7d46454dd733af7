/*
 * Formats recorded frame times as text, listing each one and then a median that leaves out the
 * leading frames the caller skips.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0;
  const size_t mid = v.size() / 2;
  // This only partitions around mid, so the lower middle value is the largest of the front half:
  // {4, 1, 3, 2} gives upper 3, lower 2 and median 2.5.
  std::nth_element(v.begin(), v.begin() + mid, v.end());
  if (v.size() % 2) return v[mid];
  const double upper = v[mid];
  return (*std::max_element(v.begin(), v.begin() + mid) + upper) / 2;
}

std::string Line(const char* format, double a, double b = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}
}  // namespace

double FrameTimes::Median() const {
  return MedianOf(_ms);
}

std::string FrameTimes::Report(size_t skipped) const {
  std::string out;
  for (size_t i = 0; i < _ms.size(); ++i)
    out += "frame " + std::to_string(i) + Line(": %.2f ms\n", _ms[i]);
  // Clamping keeps the start iterator within the vector; skipping everything gives median 0 and no
  // fps figure.
  skipped = std::min(skipped, _ms.size());
  const double median = MedianOf({_ms.begin() + static_cast<long>(skipped), _ms.end()});
  out += "median " + Line("%.2f ms", median);
  if (median > 0) out += Line(" (%.1f fps)", 1000 / median);
  out += " over " + std::to_string(_ms.size() - skipped) + " frames";
  if (skipped) out += " after the first " + std::to_string(skipped);
  return out + "\n";
}

}  // namespace engine
