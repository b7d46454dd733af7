#pragma once

namespace engine {

enum class ScreenOrientation { AutoRotation = 0, Portrait = 1, LandscapeLeft = 2 };

// What the game asks of the host: pacing, orientation and quitting.
class Application {
 public:
  int TargetFrameRate() const { return _targetFrameRate; }
  // -1 means the host's own pace (vsync).
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  ScreenOrientation Orientation() const { return _orientation; }
  void SetOrientation(ScreenOrientation o) { _orientation = o; }
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

 private:
  int _targetFrameRate = -1;
  ScreenOrientation _orientation = ScreenOrientation::Portrait;
  bool _quitRequested = false;
};

}  // namespace engine
