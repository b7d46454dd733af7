#pragma once
#include <glm/glm.hpp>

#include "engine/render/ShaderGlobals.h"

namespace engine {

// Where the scene shaders draw a world point under the world bend of the global render
// parameters ("BEND_ON"): lowered quadratically with its distance from the curve origin
// beyond the flat margin, along the reference direction and across it, rippled by the
// horizon waves when they are on. The point itself when the bend is off.
glm::vec3 BentPoint(const ShaderGlobals& globals, glm::vec3 p);

}  // namespace engine
