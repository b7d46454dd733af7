#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/data/Fields.h"

namespace engine {

// The scene's directional light: it shines along its object's forward (+Z). The first
// active one lights the frame; ambient light comes from RenderSettings.
class Light final : public Component {
  ENGINE_COMPONENT(Light)
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& c) { _color = c; }
  float Intensity() const { return _intensity; }
  void SetIntensity(float i) { _intensity = i; }

  void Visit(Fields& f) override {
    f("_color", _color);
    f("_intensity", _intensity);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Color _color{1, 0.97f, 0.92f, 1};
  float _intensity = 1;
};

}  // namespace engine
