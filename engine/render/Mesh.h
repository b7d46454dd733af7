#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Fields.h"
#include "engine/render/MeshData.h"

namespace engine {

// What a mesh recipe builds. Sizes are in world units, the shape standing on y = 0 unless
// said otherwise.
enum class MeshShape {
  Custom = 0,    // filled from code (SetData)
  Box,           // _size; centred
  RoundedBox,    // _size, _radius (edge rounding); centred
  Cylinder,      // _size.x diameter, _size.y height
  Sphere,        // _size.x diameter; centred
  Plane,         // _size.x by _size.z, facing +Y
  Bottle,        // _size.x body diameter, _size.y height; blend shape 0 squeezes the body
  TapePiece,     // band around a bottle of body diameter _size.x, _size.y tall, _radius
                 // thick; blend shape 0 pulls it from loose to tight; centred on y = 0
  TapeRoll,      // roll lying on the belt: _size.x diameter, _size.y wide, _radius hole
  TrayCell,      // _size slab with a soft sunken top, _radius rounding
  PlatformDisc,  // _size.x diameter, _size.y thick, _radius rim rounding
};

// Geometry built from a small authored recipe (or set from code). Renderers share it.
class Mesh final : public Asset {
  ENGINE_ASSET(Mesh)
 public:
  Mesh();
  ~Mesh() override;
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  MeshShape _shape = MeshShape::Custom;
  glm::vec3 _size{1.0f};
  float _radius = 0.1f;
  int _segments = 32;  // around the axis, or per side of a rounded box

  void Visit(Fields& f) override {
    f("_shape", _shape);
    f("_size", _size);
    f("_radius", _radius);
    f("_segments", _segments, Range{1, 512});
  }
  void OnLoaded() override { Rebuild(); }

  const MeshData& Data() const { return _data; }
  // Replaces the geometry (spline bands and other meshes made in code).
  void SetData(MeshData data);
  // The same, reusing this mesh's storage (meshes rebuilt while playing).
  void CopyData(const MeshData& data);
  // Builds the geometry from the recipe fields again.
  void Rebuild();
  // Changes whenever the geometry does, so drawing back ends know to upload again.
  uint64_t Version() const { return _version; }
  // Unique for the life of the process, unlike the address.
  uint64_t Serial() const { return _serial; }
  // Serials of meshes destroyed since the last call, so back ends can free their copies.
  static void TakeDestroyedSerials(std::vector<uint64_t>& out);

 private:
  MeshData _data;
  uint64_t _version = 0;
  uint64_t _serial = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::MeshShape, "Custom", "Box", "RoundedBox", "Cylinder", "Sphere", "Plane",
                  "Bottle", "TapePiece", "TapeRoll", "TrayCell", "PlatformDisc")
