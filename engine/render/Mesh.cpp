#include "engine/render/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include <glm/gtc/constants.hpp>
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
  _lods.clear();
  UpdateBounds();
  ++_version;
}

void Mesh::CopyData(const MeshData& data) {
  _data.vertices.assign(data.vertices.begin(), data.vertices.end());
  _data.indices.assign(data.indices.begin(), data.indices.end());
  _data.submeshes.assign(data.submeshes.begin(), data.submeshes.end());
  _data.blendShapes = data.blendShapes;
  _lods.clear();
  UpdateBounds();
  ++_version;
}

void Mesh::Rebuild() {
  if (_shape == MeshShape::Custom) return;
  MeshBuilder::Build(*this, _data);
  UpdateBounds();
  BuildLods();
  ++_version;
}

void Mesh::UpdateBounds() {
  glm::vec3 lo(0.0f), hi(0.0f);
  bool any = false;
  auto grow = [&](glm::vec3 p) {
    lo = any ? glm::min(lo, p) : p;
    hi = any ? glm::max(hi, p) : p;
    any = true;
  };
  for (size_t v = 0; v < _data.vertices.size(); ++v) {
    const glm::vec3 p = _data.vertices[v].position;
    grow(p);
    for (const BlendShape& b : _data.blendShapes)
      if (v < b.deltaPositions.size()) grow(p + b.deltaPositions[v]);
  }
  _boundsCentre = (lo + hi) * 0.5f;
  _boundsRadius = glm::length(hi - lo) * 0.5f;
}

namespace {
bool Turned(MeshShape s) {
  switch (s) {
    case MeshShape::Cylinder:
    case MeshShape::Sphere:
    case MeshShape::Bottle:
    case MeshShape::TapePiece:
    case MeshShape::TapeRoll:
    case MeshShape::PlatformDisc:
      return true;
    default:
      return false;
  }
}
// Fewer segments than this and a turned shape no longer reads as round even far away.
constexpr int kLeastSegments = 5;
constexpr int kMostLods = 3;
}  // namespace

void Mesh::BuildLods() {
  _lods.clear();
  if (!Turned(_shape)) return;
  for (int level = 1; level <= kMostLods; ++level) {
    const int segments = AroundSegments(0) >> level;
    if (segments < kLeastSegments) break;
    auto lod = std::make_unique<Mesh>();
    lod->_shape = _shape;
    lod->_size = _size;
    lod->_radius = _radius;
    lod->_segments = segments;
    lod->_lodLevel = level;
    MeshBuilder::Build(*lod, lod->_data);
    lod->UpdateBounds();
    lod->_version = 1;
    _lods.push_back(std::move(lod));
  }
}

const Mesh& Mesh::Lod(int level) const {
  if (level <= 0 || _lods.empty()) return *this;
  return *_lods[std::min<size_t>(level, _lods.size()) - 1];
}

int Mesh::AroundSegments(int level) const {
  if (!Turned(_shape)) return 0;
  return level <= 0 ? std::clamp(_segments, 3, 256) : Lod(level)._segments;
}

float Mesh::TurnedRadius() const {
  if (!Turned(_shape)) return 0;
  const float r = std::max(_size.x, 1e-4f) * 0.5f;
  // A loose tape floats a tenth clear of the body, its band `_radius` thick.
  return _shape == MeshShape::TapePiece ? r * 1.1f + std::max(_radius, 0.0f) : r;
}

int Mesh::LodForRadius(float radiusPixels) const {
  if (_lods.empty() || radiusPixels <= 0) return LodCount() - 1;
  // A polygon of n sides sits r(1 - cos(pi / n)) inside its circle at most.
  // A pixel: an outline that strays less reads as round, and the light, worked out for
  // each pixel from the normals, hardly moves. Finer, a phone-sized screen gives the
  // bottles triangles of a few pixels each, and a software rasterizer shades whole blocks
  // of pixels for every one of them.
  constexpr float kError = 1.0f;  // pixels
  const float needed =
      radiusPixels <= kError ? 3.0f : glm::pi<float>() / std::acos(1.0f - kError / radiusPixels);
  int level = 0;
  while (level + 1 < LodCount() && AroundSegments(level + 1) >= needed) ++level;
  return level;
}

}  // namespace engine
