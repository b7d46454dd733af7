#pragma once
#include "engine/core/World.h"

namespace engine {

// The window's size in pixels, as the host reports it (tests set it by hand).
class Screen final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;
  int Width() const { return _width; }
  int Height() const { return _height; }
  void SetSize(int width, int height) {
    _width = width < 1 ? 1 : width;
    _height = height < 1 ? 1 : height;
  }

 private:
  int _width = 1080;
  int _height = 1920;
};

}  // namespace engine
