#include "engine/spline/TextureScroller.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/spline/SplineMesh.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextureScroller)

void TextureScroller::Update() {
  auto* band = GetObject().GetComponent<SplineMesh>();
  if (!band) return;
  // Kept within one repeat, so a long run does not lose precision.
  glm::vec2 o = band->TextureOffset() + _speed * GetWorld().GetTime().DeltaTime();
  band->SetTextureOffset(o - glm::floor(o));
}

}  // namespace engine
