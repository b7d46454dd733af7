#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GlBackend;
class GlWindow;
class World;

struct DesktopHostOptions {
  int width = 540, height = 960;      // window points
  int frames = -1;                    // -1: until quit; otherwise fixed 1/60 s steps
  std::filesystem::path screenshot;   // written after the last of `frames`, then exit
  std::filesystem::path dataFolder;   // where F12 screenshots go
  std::filesystem::path contentRoot;  // shaders' sprites
  // Prints each frame's time, unpaced with two frames in flight at most, and how long
  // after `started` the first frame was shown.
  bool frameTimes = false;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  // Called before each frame's step with the frame and its step, which it may change: a
  // replay sets the recorded step and queues the recorded input there.
  std::function<void(int frame, float& dt)> beforeStep;
  // Window input goes nowhere (a replay drives the world); closing still quits.
  bool ignoreInput = false;
};

// Runs a world in an SDL window drawn through OpenGL: the mouse is the primary pointer and
// touch 0, fingers are touches, keys and text go to the world's input, the window size is
// the world's screen. Paced by vsync, or by the application's target frame rate when set.
// SDL lives as long as the host: make the world (and its sound device) after opening the
// host and destroy it before the host goes.
class DesktopHost {
 public:
  // Null with `error` saying what failed (no video, no OpenGL, shaders).
  static std::unique_ptr<DesktopHost> Open(const DesktopHostOptions& options, std::string& error);
  ~DesktopHost();
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // 0 when the run ends normally; otherwise 1 with `error` saying what failed.
  int Run(World& world, std::string& error);

 private:
  explicit DesktopHost(const DesktopHostOptions& options);

  DesktopHostOptions _options;
  std::unique_ptr<GlWindow> _window;
  std::unique_ptr<GlBackend> _backend;
  bool _sdl = false;
};

}  // namespace engine
