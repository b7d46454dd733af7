#include "engine/platform/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/console.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/text/TextSystem.h"

namespace engine {

namespace {

WebHost* g_host = nullptr;

// A phone of pixel ratio 3 would fill 2.25 times the pixels of ratio 2 for little to see:
// at 390x844 that is 2.96 million a frame, more than a phone's (or software GL's) budget.
constexpr double kMaxPixelRatio = 2;
// Keeps the JSON alive after bl_frame_times returns; its pointer holds until the next call.
std::string g_measured;

BrowserInput::Phase TouchPhaseOf(int type) {
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      return BrowserInput::Phase::Down;
    case EMSCRIPTEN_EVENT_TOUCHEND:
      return BrowserInput::Phase::Up;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
      return BrowserInput::Phase::Cancel;
    default:
      return BrowserInput::Phase::Move;
  }
}

// The page's safe-area insets in CSS pixels (0 top, 1 right, 2 bottom, 3 left): the shell
// pads a hidden element by env(safe-area-inset-*), whose computed padding is plain pixels.
// A page without it has none.
EM_JS(double, bl_safe_area_inset, (int side), {
  const probe = document.getElementById("safe-area");
  if (!probe) return 0;
  const style = getComputedStyle(probe);
  const value =
      [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ][side];
  return parseFloat(value) || 0;
});

// Whether the page asks for a sideways phone to be turned upright (index.html's overlay).
EM_JS(int, bl_page_turned, (), { return Module["turned"] ? 1 : 0; });

// Tells the page's sound whether the WebGL context is gone (it waits while it is).
EM_JS(void, bl_set_context_lost, (int lost), {
  Module["contextLost"] = !!lost;
  document.dispatchEvent(new Event("bottlelift-context"));
});

void SetContextLost(bool lost) {
  bl_set_context_lost(lost ? 1 : 0);
}

}  // namespace

extern "C" {
// The page's measure of frame times: start over `frames` frames, then read the result
// (JSON; "frames" says how many were measured so far).
EMSCRIPTEN_KEEPALIVE void bl_frame_times_start(int frames) {
  if (g_host) g_host->Measure(frames);
}
EMSCRIPTEN_KEEPALIVE const char* bl_frame_times() {
  g_measured = g_host ? g_host->MeasuredJson() : "{}";
  return g_measured.c_str();
}
}

std::unique_ptr<WebHost> WebHost::Open(const WebHostOptions& o, std::string& error) {
  // The page's stderr is the console's warnings; the log's lines are information. Errors
  // stay on stderr, where the page looks for the game's start failures.
  Log::SetSink([](std::string_view line) { emscripten_console_log(std::string(line).c_str()); });
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_TRUE;
  attrs.antialias = EM_FALSE;
  attrs.enableExtensionsByDefault = EM_TRUE;
  std::unique_ptr<WebHost> host(new WebHost(o));
  host->_context = static_cast<int>(emscripten_webgl_create_context(o.canvas.c_str(), &attrs));
  if (host->_context <= 0) {
    error = "this browser gives no WebGL 2 context on " + o.canvas;
    return nullptr;
  }
  emscripten_webgl_make_context_current(host->_context);
  host->_backend = std::make_unique<GlBackend>(o.contentRoot, GlShaderSources::Dialect::Es300);
  if (!host->_backend->Ok()) {
    error = host->_backend->Error();
    return nullptr;
  }
  return host;
}

WebHost::WebHost(const WebHostOptions& options) : _options(options) {}

WebHost::~WebHost() {
  if (g_host == this) g_host = nullptr;
  // Reset by hand because members are destroyed only after this body, when the context would
  // already be gone. The backend has to go while its context still exists.
  _backend.reset();
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebHost::UpdateSize() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(_options.canvas.c_str(), &cssW, &cssH);
  const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
  const int w = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int curW = 0, curH = 0;
  emscripten_get_canvas_element_size(_options.canvas.c_str(), &curW, &curH);
  if (curW != w || curH != h) emscripten_set_canvas_element_size(_options.canvas.c_str(), w, h);
  _world->System<Screen>().SetSize(w, h, static_cast<float>(ratio));
  // The insets change with the screen's shape (a turn, a bar shown); read once per size.
  if (w != _insetsWidth || h != _insetsHeight) {
    _insetsWidth = w;
    _insetsHeight = h;
    auto inset = [ratio](int side) { return static_cast<float>(bl_safe_area_inset(side) * ratio); };
    _world->System<Screen>().SetSafeAreaInsets({inset(3), inset(0), inset(1), inset(2)});
  }
  _input.SetSizes({static_cast<float>(cssW), static_cast<float>(cssH)}, {w, h});
}

void WebHost::RegisterEvents() {
  const char* canvas = _options.canvas.c_str();
  // Handled touches are kept from the page: no scrolling, zooming or mouse events after.
  auto touch = [](int type, const EmscriptenTouchEvent* e, void* self) -> EM_BOOL {
    auto* host = static_cast<WebHost*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      host->_input.Finger(TouchPhaseOf(type), t.identifier,
                          {static_cast<float>(t.targetX), static_cast<float>(t.targetY)},
                          host->_world->GetInput());
    }
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);
  auto mouse = [](int type, const EmscriptenMouseEvent* e, void* self) -> EM_BOOL {
    auto* host = static_cast<WebHost*>(self);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    const BrowserInput::Phase phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? BrowserInput::Phase::Down
                                      : type == EMSCRIPTEN_EVENT_MOUSEUP
                                          ? BrowserInput::Phase::Up
                                          : BrowserInput::Phase::Move;
    host->_input.Mouse(phase, {static_cast<float>(e->targetX), static_cast<float>(e->targetY)},
                       host->_world->GetInput());
    return EM_TRUE;
  };
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, mouse);
  auto visibility = [](int, const EmscriptenVisibilityChangeEvent* e, void* self) -> EM_BOOL {
    auto* host = static_cast<WebHost*>(self);
    host->_hidden = e->hidden;
    host->_last = -1;  // the time away is no game time
    Log::Info(e->hidden ? "page hidden: paused" : "page shown: playing");
    return EM_FALSE;
  };
  emscripten_set_visibilitychange_callback(this, EM_FALSE, visibility);
  // A lost context is asked back (the handled event opts in to its restoration); until it
  // returns the game and its sound wait, as when hidden.
  auto lost = [](int, const void*, void* self) -> EM_BOOL {
    auto* host = static_cast<WebHost*>(self);
    host->_lost = true;
    host->_restored = false;
    host->_last = -1;
    SetContextLost(true);
    Log::Info("the page lost its WebGL context: paused until it comes back");
    return EM_TRUE;
  };
  emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, lost);
  auto restored = [](int, const void*, void* self) -> EM_BOOL {
    static_cast<WebHost*>(self)->_restored = true;
    return EM_TRUE;
  };
  emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE, restored);
}

int WebHost::Run(World& world, std::string& error) {
  // The event handlers and Step use _world without a check, so it is set before either can run.
  // The world is borrowed and must outlive the loop.
  _world = &world;
  g_host = this;
  // The render system gets a plain pointer; the host keeps ownership of the backend.
  world.System<RenderSystem>().SetBackend(_backend.get());
  RegisterEvents();
  // The browser calls Frame at its display rate; this call never returns.
  emscripten_set_main_loop_arg(&WebHost::Frame, this, 0, EM_TRUE);
  return 0;
}

void WebHost::Frame(void* self) {
  static_cast<WebHost*>(self)->Step();
}

void WebHost::Step() {
  const bool turned = bl_page_turned() != 0;
  if (turned != _turned) {
    _turned = turned;
    _last = -1;  // the time held sideways is no game time
    Log::Info(turned ? "page turned sideways: paused" : "page upright: playing");
  }
  if (_lost) {
    if (!_restored) return;
    RebuildGpu();
  }
  if (_hidden || _turned) return;
  const double start = emscripten_get_now();
  const float dt = _last < 0 ? 1.0f / 60.0f : static_cast<float>((start - _last) / 1000.0);
  _last = start;
  UpdateSize();
  _world->Step(dt);
  _input.FrameDone(_world->GetInput());
  if (_measureLeft > 0) {
    _work.Add(emscripten_get_now() - start);
    if (_measureLast >= 0) _intervals.Add(start - _measureLast);
    _measureLast = start;
    --_measureLeft;
  }
  if (!_shown) {
    _shown = true;
    // The page takes its loading bar away.
    EM_ASM({
      if (Module["onFirstFrame"]) Module["onFirstFrame"]();
    });
  }
}

void WebHost::RebuildGpu() {
  // Every GPU name died with the context: the old back end lets its names go, the glyph
  // atlas forgets its page textures (its pixels stay), and a fresh back end builds its
  // programs and buffers and uploads meshes, sprites and pages again as they are drawn.
  _lost = _restored = false;
  emscripten_webgl_make_context_current(_context);
  EM_ASM(
      {
        // The extensions the context was made with are asked for again.
        const context = GL.contexts[$0];
        if (context) {
          context.initExtensionsDone = false;
          GL.initExtensions(context);
        }
      },
      _context);
  _backend->ContextLost();
  _world->System<TextSystem>().Release();
  _backend = std::make_unique<GlBackend>(_options.contentRoot, GlShaderSources::Dialect::Es300);
  if (!_backend->Ok()) {
    std::fprintf(stderr, "bottlelift: the restored WebGL context: %s\n", _backend->Error().c_str());
    _world->System<RenderSystem>().SetBackend(nullptr);
    return;
  }
  _world->System<RenderSystem>().SetBackend(_backend.get());
  SetContextLost(false);
  Log::Info("the WebGL context came back: drawing again");
}

void WebHost::Measure(int frames) {
  _work = {};
  _intervals = {};
  // Forgets the last start, so the gap since an earlier measure is not counted as an interval.
  _measureLast = -1;
  // A negative count measures nothing.
  _measureLeft = std::max(frames, 0);
}

std::string WebHost::MeasuredJson() const {
  char text[160];
  // Bounded by the buffer's size, so longer text would be cut and not written past the end.
  std::snprintf(text, sizeof text,
                "{\"frames\":%zu,\"left\":%d,\"medianWorkMs\":%.3f,\"medianIntervalMs\":%.3f}",
                _work.Times().size(), _measureLeft, _work.Median(), _intervals.Median());
  return text;
}

}  // namespace engine
