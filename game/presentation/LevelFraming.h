#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Object;
class RectTransform;
class Renderer;
}  // namespace engine

namespace game {

// A rectangle of the screen in pixels, origin bottom left.
struct ScreenWindow {
  float Left = 0;
  float Right = 0;
  float Bottom = 0;
  float Top = 0;
};

// A renderer's vertices where they are drawn: its blend shapes applied, in world space.
void DrawnVertices(const engine::Renderer& renderer, std::vector<glm::vec3>& out);

// Corners of the world boxes of everything a level shows: platforms and bottles, tray
// cells, the belt and its tapes, the 3D labels (the tapes-left counter among them).
std::vector<glm::vec3> PlayfieldCorners(const engine::Object& levelRoot);

// Where a perspective camera with this rotation and vertical field of view stands so
// that every point falls inside the window, as close to them as it can: the window's
// binding side (width on narrow screens, height on wide ones) is filled, the other axis
// centred. None when there are no points or the window is empty.
std::optional<glm::vec3> FitPerspective(std::span<const glm::vec3> points,
                                        const glm::quat& rotation, float fovDegrees,
                                        glm::vec2 screen, const ScreenWindow& window);

struct OrthographicFit {
  glm::vec3 Position{0.0f};
  float Size = 0;  // half-height in world units
};
// The same for an orthographic camera: keeps its depth along the view, moves it sideways
// and picks the smallest half-height that fits.
std::optional<OrthographicFit> FitOrthographic(std::span<const glm::vec3> points,
                                               const glm::quat& rotation, const glm::vec3& position,
                                               glm::vec2 screen, const ScreenWindow& window);

// The screen row of a band's inner edge: the bottom of the top band, the top of the
// bottom band, from the rectangle's laid-out corners.
float BandBottomEdge(const engine::RectTransform& band);
float BandTopEdge(const engine::RectTransform& band);

}  // namespace game
