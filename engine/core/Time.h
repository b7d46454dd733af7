#pragma once
#include <cstdint>

namespace engine {

// Frame time of one world. Game time follows the time scale; unscaled time does not.
class Time {
 public:
  float DeltaTime() const { return _deltaTime; }
  float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
  double TimeSeconds() const { return _time; }
  double UnscaledTimeSeconds() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  int64_t FrameCount() const { return _frameCount; }

  // Largest step one frame may take, so a stall does not teleport the game.
  static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

  void BeginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    if (unscaledDt > MaximumDeltaTime) unscaledDt = MaximumDeltaTime;
    _unscaledDeltaTime = unscaledDt;
    _deltaTime = unscaledDt * _timeScale;
    _unscaledTime += unscaledDt;
    _time += _deltaTime;
    ++_frameCount;
  }

 private:
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  double _time = 0;
  double _unscaledTime = 0;
  float _timeScale = 1;
  int64_t _frameCount = 0;
};

}  // namespace engine
