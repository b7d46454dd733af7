/*
 * Copies the component's authored values into its world's RenderSettings and ShaderGlobals. Apply
 * overwrites the light and fog settings but only enables the listed keywords, so calling it again
 * turns no keyword off.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderGlobals.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderEnvironment)

void RenderEnvironment::Apply() {
  auto& rs = GetWorld().System<RenderSettings>();
  rs.SetAmbientLight(_ambientLight);
  rs.SetFog(_fog);
  rs.SetFogColor(_fogColor);
  rs.SetFogDistances(_fogStart, _fogEnd);
  auto& g = GetWorld().System<ShaderGlobals>();
  for (const auto& v : _globalVectors) g.SetGlobalVector(v.name, v.value);
  for (const auto& k : _globalKeywords) g.EnableKeyword(k);
}

}  // namespace engine
