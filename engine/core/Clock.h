#pragma once
#include <chrono>

namespace engine {

// Source of wall-clock seconds. The host uses the steady clock; tests drive a manual one.
class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual double WallSeconds() const = 0;
};

class SteadyClock final : public ClockSource {
 public:
  double WallSeconds() const override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now() - _start).count();
  }

 private:
  std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

class ManualClock final : public ClockSource {
 public:
  double WallSeconds() const override { return _now; }
  void Advance(double seconds) { _now += seconds; }
  void Set(double seconds) { _now = seconds; }

 private:
  double _now = 0;
};

}  // namespace engine
