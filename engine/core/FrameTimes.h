#pragma once
#include <string>
#include <vector>

namespace engine {

// Per-frame times of a run, in milliseconds, and the report a person reads to compare
// builds: every frame, then the median and the frame rate it gives.
class FrameTimes {
 public:
  void Add(double ms) { _ms.push_back(ms); }
  const std::vector<double>& Times() const { return _ms; }
  // The middle time (the mean of the two middle ones for an even count); 0 when empty.
  double Median() const;
  // Frames skipped at the start (loading, first uploads) are listed but left out of the
  // median.
  std::string Report(size_t skipped = 0) const;

 private:
  std::vector<double> _ms;
};

}  // namespace engine
