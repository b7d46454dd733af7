#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

ENGINE_REGISTER_ASSET(Mesh)

namespace {
std::atomic<uint64_t> g_nextSerial{1};
}

Mesh::Mesh() : _serial(g_nextSerial++) {}

void Mesh::SetData(MeshData data) {
  _data = std::move(data);
  ++_version;
}

void Mesh::Rebuild() {
  if (_shape == MeshShape::Custom) return;
  MeshBuilder::Build(*this, _data);
  ++_version;
}

}  // namespace engine
