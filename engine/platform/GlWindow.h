#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

// An SDL window with a current OpenGL 3.3 core (or ES 3.0) context with depth and
// stencil buffers, double buffered.
// Works on a display server and on SDL's offscreen driver.
class GlWindow {
 public:
  struct Options {
    int width = 540, height = 960;  // window points
    bool resizable = true;
    std::string title = "Bottlelift";
    bool es = false;  // an OpenGL ES 3.0 context instead, as browsers give
  };
  // Null with a message when SDL, the window or the context cannot be made.
  static std::unique_ptr<GlWindow> Open(const Options& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  glm::ivec2 DrawableSize() const;  // pixels
  glm::ivec2 WindowSize() const;    // points, as mouse events report them
  void SetVsync(bool on);
  void Swap();
  SDL_Window* Handle() const { return _window; }

 private:
  GlWindow() = default;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
};

}  // namespace engine
