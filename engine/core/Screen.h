#pragma once
#include "engine/core/World.h"

namespace engine {

// Pixels along each edge that the platform keeps for itself (a notch, rounded corners, a
// home bar); nothing the player must see or touch belongs there.
struct ScreenInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

// The size of the surface the world is drawn on, in pixels. The host keeps it up to date
// (drawable pixels, so high-DPI windows report their real resolution); headless worlds
// keep the portrait default.
class Screen final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;
  static constexpr int DefaultWidth = 540;
  static constexpr int DefaultHeight = 960;

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Drawable pixels per window point (2 on a typical high-DPI display).
  float PixelScale() const { return _pixelScale; }
  void SetSize(int width, int height, float pixelScale = 1.0f) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
    _pixelScale = pixelScale > 0 ? pixelScale : 1.0f;
  }
  // None on the desktop; the browser host passes the page's safe-area insets.
  const ScreenInsets& SafeAreaInsets() const { return _safeArea; }
  void SetSafeAreaInsets(const ScreenInsets& insets) {
    auto clean = [](float v) { return v > 0 ? v : 0.0f; };
    _safeArea = {clean(insets.left), clean(insets.top), clean(insets.right), clean(insets.bottom)};
  }

 private:
  int _width = DefaultWidth;
  int _height = DefaultHeight;
  float _pixelScale = 1.0f;
  ScreenInsets _safeArea;
};

}  // namespace engine
