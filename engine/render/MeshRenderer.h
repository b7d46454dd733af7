/*
 * Declares a concrete component that takes its drawing state from Renderer.
 */
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)
};

}  // namespace engine
