#include "engine/render/Mesh.h"

#include <atomic>
#include <mutex>

#include "engine/data/TypeRegistry.h"
#include "engine/render/MeshBuilder.h"

namespace engine {

ENGINE_REGISTER_ASSET(Mesh)

namespace {
std::atomic<uint64_t> g_nextSerial{1};
std::mutex g_destroyedMutex;
std::vector<uint64_t> g_destroyed;
}  // namespace

Mesh::Mesh() : _serial(g_nextSerial++) {}

Mesh::~Mesh() {
  std::lock_guard lock(g_destroyedMutex);
  g_destroyed.push_back(_serial);
}

void Mesh::TakeDestroyedSerials(std::vector<uint64_t>& out) {
  std::lock_guard lock(g_destroyedMutex);
  out.insert(out.end(), g_destroyed.begin(), g_destroyed.end());
  g_destroyed.clear();
}

void Mesh::SetData(MeshData data) {
  _data = std::move(data);
  ++_version;
}

void Mesh::CopyData(const MeshData& data) {
  _data.vertices.assign(data.vertices.begin(), data.vertices.end());
  _data.indices.assign(data.indices.begin(), data.indices.end());
  _data.submeshes.assign(data.submeshes.begin(), data.submeshes.end());
  _data.blendShapes = data.blendShapes;
  ++_version;
}

void Mesh::Rebuild() {
  if (_shape == MeshShape::Custom) return;
  MeshBuilder::Build(*this, _data);
  ++_version;
}

}  // namespace engine
