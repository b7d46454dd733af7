#pragma once
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"
#include "engine/render/Ray.h"

namespace engine {

// Looks along its object's +Z with +Y up, perspective or orthographic (switchable at any
// time). The viewport is the whole screen (engine/render/Screen). Screen points are pixels
// from the bottom left; their z is the depth in world units along the camera's forward.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  // The first enabled camera on an active object that is marked main, or null.
  static Camera* Main(World& world);

  bool Orthographic() const { return _orthographic; }
  void SetOrthographic(bool o) { _orthographic = o; }
  float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees);
  float OrthographicSize() const { return _orthographicSize; }  // half-height, world units
  void SetOrthographicSize(float size);
  float NearClipPlane() const { return _nearClipPlane; }
  void SetNearClipPlane(float d) { _nearClipPlane = d; }
  float FarClipPlane() const { return _farClipPlane; }
  void SetFarClipPlane(float d) { _farClipPlane = d; }
  bool DepthTexture() const { return _depthTexture; }
  void SetDepthTexture(bool on) { _depthTexture = on; }
  const Color& BackgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
  bool IsMain() const { return _main; }
  void SetMain(bool main) { _main = main; }

  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;  // OpenGL clip space, depth -1..1

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The point at screen (x, y) and depth z.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point; z of the point is not used.
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  void Visit(Fields& f) override {
    f("_orthographic", _orthographic);
    f("_fieldOfView", _fieldOfView);
    f("_orthographicSize", _orthographicSize);
    f("_nearClipPlane", _nearClipPlane);
    f("_farClipPlane", _farClipPlane);
    f("_depthTexture", _depthTexture);
    f("_backgroundColor", _backgroundColor);
    f("_main", _main);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera space (x right, y up, z forward) of a screen point at a depth.
  glm::vec3 ScreenToView(const glm::vec3& screen) const;
  glm::mat4 CameraToWorld() const;

  bool _orthographic = false;
  float _fieldOfView = 60;
  float _orthographicSize = 5;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000;
  bool _depthTexture = false;
  Color _backgroundColor{0.55f, 0.75f, 0.95f, 1};
  bool _main = true;
};

}  // namespace engine
