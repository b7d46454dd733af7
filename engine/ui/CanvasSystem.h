#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Canvas;
class Graphic;
class Object;
class RectTransform;

// The world's canvases, rectangles and graphics: keeps canvases on the window and layout
// groups laid out (after LateUpdate, so the frame's moves are in), finds the graphic under
// a screen point and lists what to draw in order.
class CanvasSystem final : public WorldSystem {
 public:
  using WorldSystem::WorldSystem;

  void OnStage(FrameStage stage) override;
  // Canvases to the window size, moved rectangles, then every active safe area and layout
  // group, parents first.
  void Refresh();

  // The top-most raycast-target graphic under a screen point whose path lets the pointer
  // through (groups block, masks contain the point); null when there is none.
  Graphic* Raycast(glm::vec2 screen) const;
  // True when a draws after (over) b.
  bool DrawsAfter(const Graphic& a, const Graphic& b) const;
  // Every visible graphic and mask step, back to front. Reuses out's storage.
  void BuildDrawList(std::vector<UIDrawItem>& out);

  const std::vector<Canvas*>& Canvases() const { return _canvases; }

  void Add(Canvas& c);
  void Remove(Canvas& c);
  void Add(Graphic& g);
  void Remove(Graphic& g);
  void Add(RectTransform& r);
  void Remove(RectTransform& r);

 private:
  template <class T>
  static void AddTo(std::vector<T*>& v, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& v, T& item);
  bool CanvasDrawsAfter(const Canvas& a, const Canvas& b) const;
  bool PassesPath(const Graphic& g, glm::vec2 screen) const;
  void LayOut(Object& o);
  void Emit(Object& o, float alpha, int depth, int sortOrder, bool walkRoot,
            std::vector<UIDrawItem>& out);

  std::vector<Canvas*> _canvases;
  std::vector<Graphic*> _graphics;
  std::vector<RectTransform*> _rects;
  std::vector<Canvas*> _sorted;
  uint64_t _nextCanvasOrder = 0;
};

}  // namespace engine
