/*
 * Registers the camera with the render system while it is enabled, and works out matrices and
 * point conversions on demand from the transform, the lens fields and the current screen size.
 * Nothing is cached, so a change to any of these shows at the next call. World points go through
 * view and projection to pixels; the way back goes through ScreenToView and CameraToWorld.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

Camera* Camera::Main(World& world) {
  auto* rs = world.FindSystem<RenderSystem>();
  if (!rs) return nullptr;
  // With several main cameras enabled, the order of the render system's list decides.
  for (Camera* c : rs->Cameras()) {
    if (c->_main && c->IsActiveAndEnabled()) return c;
  }
  return nullptr;
}

void Camera::OnEnable() {
  GetWorld().System<RenderSystem>().AddCamera(this);
}
void Camera::OnDisable() {
  GetWorld().System<RenderSystem>().RemoveCamera(this);
}

void Camera::SetFieldOfView(float degrees) {
  // Stays below 180 degrees, where the tangent of the half angle has no finite value.
  _fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}
void Camera::SetOrthographicSize(float size) {
  _orthographicSize = size;
}

int Camera::PixelWidth() const {
  return GetWorld().System<Screen>().Width();
}
int Camera::PixelHeight() const {
  return GetWorld().System<Screen>().Height();
}
float Camera::Aspect() const {
  return float(PixelWidth()) / float(PixelHeight());
}

glm::mat4 Camera::CameraToWorld() const {
  const Transform& t = GetTransform();
  // The object's scale is left out, so view-space distances remain world units.
  return glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

glm::mat4 Camera::ViewMatrix() const {
  return glm::inverse(CameraToWorld());
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (_orthographic) {
    const float h = _orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, _nearClipPlane, _farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = ProjectionMatrix() * view;
  // For a perspective camera clip.w is the depth in view space. It is negative behind the camera,
  // which mirrors x and y, so callers should check the returned z.
  float w = _orthographic ? 1.0f : clip.w;
  if (std::abs(w) < 1e-12f) w = 1e-12f;
  glm::vec2 ndc(clip.x / w, clip.y / w);
  return {(ndc.x * 0.5f + 0.5f) * PixelWidth(), (ndc.y * 0.5f + 0.5f) * PixelHeight(), view.z};
}

glm::vec3 Camera::ScreenToView(const glm::vec3& s) const {
  // Maps pixels to -1..1: on a screen 1920 wide, x = 1440 gives 0.5.
  glm::vec2 ndc(s.x / PixelWidth() * 2 - 1, s.y / PixelHeight() * 2 - 1);
  // Half the visible height at that depth: a 60 degree view at z = 10 gives about 5.77. At z = 0
  // every perspective point falls on the camera itself.
  float halfH =
      _orthographic ? _orthographicSize : s.z * std::tan(glm::radians(_fieldOfView) * 0.5f);
  return {ndc.x * halfH * Aspect(), ndc.y * halfH, s.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return glm::vec3(CameraToWorld() * glm::vec4(ScreenToView(screen), 1));
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  glm::vec3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, _nearClipPlane});
  // Orthographic rays are all parallel. Perspective rays spread from the camera position, so the
  // near distance must not be 0, or this direction has no length to normalize.
  glm::vec3 dir = _orthographic ? GetTransform().Forward() : nearPoint - GetTransform().Position();
  return {nearPoint, glm::normalize(dir)};
}

}  // namespace engine
