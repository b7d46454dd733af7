/*
 * Makes one SDL window with an OpenGL context and takes both down again. Open brings up the video
 * subsystem, states the context and buffer wishes, then creates the window and, from it, the
 * context; a failed step returns null with SDL's message. The size, swap and vsync methods use the
 * window and context that Open left behind.
 */
#include "engine/platform/GlWindow.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<GlWindow> GlWindow::Open(const Options& o, std::string& error) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes while creating the window and context, so they have to be set
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, o.es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      o.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!w->_window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    error = std::string(o.es ? "cannot create an OpenGL ES 3.0 context: "
                             : "cannot create an OpenGL 3.3 core context: ") +
            SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_window, w->_context);
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made from. Either is null when Open gave up partway
  // and dropped its half-built object.
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(_window, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::WindowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  return {w, h};
}

void GlWindow::SetVsync(bool on) {
  // An interval of 1 waits for the vertical retrace at each swap; 0 swaps at once.
  SDL_GL_SetSwapInterval(on ? 1 : 0);
}
void GlWindow::Swap() {
  SDL_GL_SwapWindow(_window);
}

}  // namespace engine
