#pragma once
#include <filesystem>
#include <string>

namespace engine {

class World;

struct DesktopHostOptions {
  int width = 540, height = 960;     // window points
  int frames = -1;                   // -1: until quit; otherwise fixed 1/60 s steps
  std::filesystem::path screenshot;  // written after the last of `frames`, then exit
  std::filesystem::path dataFolder;  // where F12 screenshots go
};

// Runs a world in an SDL window drawn through OpenGL: the mouse is the primary pointer and
// touch 0, fingers are touches, keys and text go to the world's input, the window size is
// the world's screen. Paced by vsync, or by the application's target frame rate when set.
class DesktopHost {
 public:
  // 0 when the run ends normally; otherwise 1 with `error` saying what failed.
  static int Run(World& world, const DesktopHostOptions& options, std::string& error);
};

}  // namespace engine
