#pragma once
#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced, Filled };
enum class FillMethod { Horizontal = 0, Vertical, Radial360 };

// A sprite, or a plain colour when it has none, stretched over its rectangle: whole
// (simple), nine-sliced by the sprite's border, or filled to a fraction.
class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  const AssetRef<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(AssetRef<Sprite> s) { _sprite = std::move(s); }
  ImageType Type() const { return _type; }
  void SetType(ImageType t) { _type = t; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  // Filled images: 0 shows nothing, 1 all of it; kept within 0..1.
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float v);
  // Horizontal fills from the left, vertical from the bottom, radial from the top,
  // clockwise; true reverses.
  bool FillReversed() const { return _fillReversed; }
  void SetFillReversed(bool v) { _fillReversed = v; }
  // Sliced without a border in the sprite draws as simple.
  bool DrawsSliced() const { return _type == ImageType::Sliced && _sprite && _sprite->Sliced(); }

  void Visit(Fields& f) override;

 protected:
  AssetRef<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  bool _fillReversed = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Filled")
ENGINE_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")
