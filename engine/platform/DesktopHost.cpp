#include "engine/platform/DesktopHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "engine/core/FramePacer.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/text/TextSystem.h"

namespace engine {

namespace {

constexpr int kDisplayRate = 60;  // frames a second when vsync is asked for

bool SaveScreenshot(GlBackend& backend, const std::filesystem::path& path, std::string& error) {
  Bitmap img;
  if (!backend.ReadPixels(img)) {
    error = "cannot read the frame back";
    return false;
  }
  return img.SavePng(path, error);
}

}  // namespace

std::unique_ptr<DesktopHost> DesktopHost::Open(const DesktopHostOptions& o, std::string& error) {
  // Touches reach the game once, as touches plus the primary pointer SDL derives from them.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<DesktopHost> host(new DesktopHost(o));
  host->_sdl = true;
  GlWindow::Options wo;
  wo.width = o.width;
  wo.height = o.height;
  host->_window = GlWindow::Open(wo, error);
  if (!host->_window) return nullptr;
  host->_backend = std::make_unique<GlBackend>(o.contentRoot);
  if (!host->_backend->Ok()) {
    error = host->_backend->Error();
    return nullptr;
  }
  return host;
}

DesktopHost::DesktopHost(const DesktopHostOptions& options) : _options(options) {}

DesktopHost::~DesktopHost() {
  _backend.reset();
  _window.reset();
  if (_sdl) SDL_Quit();
}

int DesktopHost::Run(World& world, std::string& error) {
  const DesktopHostOptions& o = _options;
  GlBackend& backend = *_backend;
  GlWindow* window = _window.get();
  int code = 0;
  auto& render = world.System<RenderSystem>();
  render.SetBackend(&backend);
  auto& text = world.System<TextSystem>();
  auto& screen = world.System<Screen>();
  Input& input = world.GetInput();
  SdlEventTranslator events;
  SDL_StartTextInput();

  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  int vsyncState = -2;  // unknown
  bool running = true, screenshotKey = false;
  FramePacer pacer;
  float swapAverage = 1.0f / kDisplayRate;  // seconds, smoothed; vsync trusted at first
  FrameTimes times;
  auto lastShown = last;
  for (int frame = 0; running && (o.frames < 0 || frame < o.frames); ++frame) {
    const glm::ivec2 px = window->DrawableSize(), pt = window->WindowSize();
    screen.SetSize(px.x, px.y, float(px.y) / std::max(pt.y, 1));
    events.SetSizes(pt, px);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      Input ignored;
      auto r = events.Translate(e, o.ignoreInput ? ignored : input);
      if (r.quit) running = false;
      if (r.screenshot) screenshotKey = true;
    }
    if (!running) break;

    const int fps = world.GetApplication().TargetFrameRate();
    const bool paced = o.frames < 0 && !o.frameTimes;
    const int wantVsync = paced && fps <= 0 ? 1 : 0;
    if (wantVsync != vsyncState) {
      window->SetVsync(wantVsync == 1);
      vsyncState = wantVsync;
    }
    auto now = clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (!paced) dt = 1.0f / 60.0f;  // counted runs repeat exactly
    if (o.beforeStep) o.beforeStep(frame, dt);
    world.Step(dt);

    const bool lastFrame = o.frames >= 0 && frame + 1 == o.frames;
    if (lastFrame && !o.screenshot.empty()) {
      if (!SaveScreenshot(backend, o.screenshot, error)) code = 1;
    }
    if (screenshotKey) {
      screenshotKey = false;
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
      auto path = o.dataFolder / ("screenshot-" + std::to_string(ms) + ".png");
      // The data folder is the game's own to make; a path given on the command line is not.
      std::error_code ec;
      std::filesystem::create_directories(o.dataFolder, ec);
      std::string why;
      if (SaveScreenshot(backend, path, why)) {
        Log::Info("screenshot saved to " + path.string());
      } else {
        Log::Info("screenshot failed: " + why);
      }
    }
    const auto swapStart = clock::now();
    window->Swap();
    // A swap that waits for the display takes a good part of a frame; one that never does
    // means vsync was accepted and is not there.
    const float swapSeconds = std::chrono::duration<float>(clock::now() - swapStart).count();
    swapAverage += (swapSeconds - swapAverage) * 0.1f;
    if (o.frameTimes) {
      // A frame's time runs from the end of the one before: the GPU may still draw one
      // while the next is stepped, as in play. The first and last are waited for.
      if (frame == 0 || lastFrame) backend.Finish();
      const auto shown = clock::now();
      if (frame == 0) {
        std::printf("first frame shown %.1f ms after start\n",
                    std::chrono::duration<double, std::milli>(shown - o.started).count());
      }
      times.Add(
          std::chrono::duration<double, std::milli>(shown - (frame ? lastShown : now)).count());
      lastShown = shown;
    }
    if (world.GetApplication().QuitRequested()) running = false;
    // Vsync may be asked for and not given (offscreen, virtual displays): the pacer then
    // holds the display's rate itself.
    const bool vsyncWaits = wantVsync == 1 && swapAverage > 0.25f / kDisplayRate;
    if (paced) pacer.Wait(fps > 0 ? fps : kDisplayRate, vsyncWaits);
  }
  if (o.frameTimes) std::fputs(times.Report(1).c_str(), stdout);
  Log::Info(text.AtlasReport());
  SDL_StopTextInput();
  // The world may outlive this run; nothing of the window's may stay in it.
  text.Release();
  render.SetBackend(nullptr);
  return code;
}

}  // namespace engine
