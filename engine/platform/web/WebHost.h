#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/FrameTimes.h"
#include "engine/platform/web/BrowserInput.h"

namespace engine {

class GlBackend;
class World;

struct WebHostOptions {
  std::string canvas = "#canvas";     // CSS selector of the page's canvas
  std::filesystem::path contentRoot;  // shaders' sprites
};

// Runs a world on a page: drawn into the canvas through WebGL 2, fed by its touch and mouse
// events, sized by its CSS size and the device pixel ratio (at most 2), stepped by the browser's
// frame callback. While the page is hidden, or a phone is held sideways, the world is not
// stepped (and the sound output suspends itself), and the time away is not counted. A lost
// WebGL context holds the game the same way until the browser restores it; the GPU side is
// then built again.
class WebHost {
 public:
  // Null with `error` saying what failed (no WebGL 2, shaders).
  static std::unique_ptr<WebHost> Open(const WebHostOptions& options, std::string& error);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Hands the frames to the browser and does not return: the world, the host and whatever
  // they use must stay alive for as long as the page.
  int Run(World& world, std::string& error);

  // Frame times the page can ask for (see bl_frame_times): each frame's work, and the
  // time between frames.
  void Measure(int frames);
  std::string MeasuredJson() const;

 private:
  explicit WebHost(const WebHostOptions& options);
  static void Frame(void* self);
  void Step();
  void UpdateSize();
  void RegisterEvents();
  void RebuildGpu();

  WebHostOptions _options;
  std::unique_ptr<GlBackend> _backend;
  int _context = 0;
  World* _world = nullptr;
  BrowserInput _input;
  bool _hidden = false;
  bool _turned = false;                     // a sideways phone: the page asks for it upright
  bool _lost = false;                       // the WebGL context is gone
  bool _restored = false;                   // ...and the browser gave it back
  bool _shown = false;                      // the first frame went to the page
  double _last = -1;                        // ms of the previous step, -1 after a pause
  int _insetsWidth = 0, _insetsHeight = 0;  // the drawable size the safe area was read for
  int _measureLeft = 0;                     // frames still to measure
  double _measureLast = -1;
  FrameTimes _work, _intervals;
};

}  // namespace engine
