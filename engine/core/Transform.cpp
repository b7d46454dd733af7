/*
 * Stores position, rotation and scale relative to the parent and works out world values only when
 * they are read. The local setters call MarkDirty, which flags the whole subtree; the next world
 * read rebuilds the matrix in RefreshWorld, bringing the ancestors up to date first. World setters
 * convert their argument into the parent's frame and then use the local setters. Parent and child
 * links are raw pointers held on both sides, so the two must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& p) {
  _localPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
  // The matrix conversion expects a unit quaternion; another length would distort the result.
  _localRotation = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
  _localScale = s;
  MarkDirty();
}

void Transform::SetLocal(const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale) {
  _localPosition = position;
  _localRotation = glm::normalize(rotation);
  _localScale = scale;
  MarkDirty();
}

void Transform::RefreshWorld() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) *
                    glm::mat4_cast(_localRotation) * glm::scale(glm::mat4(1.0f), _localScale);
  if (_parent) {
    // This call also refreshes the parent's _worldRotation, which the next line reads directly, so
    // the order matters.
    _worldMatrix = _parent->LocalToWorldMatrix() * local;
    _worldRotation = _parent->_worldRotation * _localRotation;
  } else {
    _worldMatrix = local;
    _worldRotation = _localRotation;
  }
  ++_worldVersion;
  _dirty = false;
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
  if (_dirty) RefreshWorld();
  return _worldMatrix;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
  // The inverse has its own flag, so its cost is paid only when someone asks for it after a
  // change.
  if (_inverseDirty) {
    _inverseWorldMatrix = glm::inverse(LocalToWorldMatrix());
    _inverseDirty = false;
  }
  return _inverseWorldMatrix;
}

glm::vec3 Transform::Position() const {
  return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
  if (_dirty) RefreshWorld();
  return _worldRotation;
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Under a parent
  // turned 90 degrees about Y, a world turn of 120 becomes a local 30.
  SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

// Multiplies the scales axis by axis up the chain and ignores rotations, so it is only approximate
// when a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
  return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - Position();
  // A target at the own position gives no direction, so the rotation is left alone.
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  // When looking almost straight along worldUp the two vectors no longer define a sideways axis,
  // so +Z replaces the usual Y up.
  glm::vec3 up =
      std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f ? glm::vec3(0, 0, 1) : worldUp;
  // quatLookAtLH points +Z at the target, matching Forward().
  SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world pose has to be read before the links change. With worldPositionStays, an object at x
  // = 12 moved under an unrotated, unscaled parent at x = 10 gets local x = 2; otherwise the local
  // values stay and the world pose follows the new parent.
  glm::vec3 worldPos = Position();
  glm::quat worldRot = Rotation();
  glm::vec3 worldScale = LossyScale();
  DetachFromParent();
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  if (worldPositionStays) {
    if (_parent) {
      _localPosition = _parent->InverseTransformPoint(worldPos);
      _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * worldRot);
      glm::vec3 ps = _parent->LossyScale();
      _localScale =
          glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                    ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      _localPosition = worldPos;
      _localRotation = worldRot;
      _localScale = worldScale;
    }
  }
  // Must precede the owner's notification, so that hooks run by it read world values under the new
  // parent.
  MarkDirty();
  _owner.OnParentChanged();
}

void Transform::DetachFromParent() {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  _parent = nullptr;
}

size_t Transform::SiblingIndex() const {
  if (!_parent) return 0;
  auto& s = _parent->_children;
  return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(size_t index) {
  if (!_parent) return;
  auto& s = _parent->_children;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: moving A to index 5 in A, B, C leaves two siblings, so A lands at
  // 2, the end.
  index = std::min(index, s.size());
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
}

// Follows one name per level: "Arm/Hand" looks for Arm among the direct children, then Hand below
// it. The first child with a matching name is taken without trying others later. An empty path
// returns this transform, a missing name null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->_children) {
      if (c->_owner.Name() == part) {
        next = c;
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->_parent) {
    if (t == &other) return true;
  }
  return false;
}

Transform* Transform::Root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::MarkDirty() {
  // A child can only be clean while its parent is, so a dirty node has a dirty subtree.
  if (_dirty) return;
  _dirty = true;
  _inverseDirty = true;
  for (Transform* c : _children) c->MarkDirty();
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: Z, then X, then Y. QuatToEuler relies on this order.
  return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  // Inverse of R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With X at about ±90 degrees, Y and Z turn about the same axis and cannot be separated, so Z
    // is set to 0 and Y takes the combined turn: (90, 30, 10) comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Brings angles into 0 to 360, so -90 becomes 270, and a value just below 360 from rounding
  // becomes 0.
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg < 0) deg += 360.0f;
    if (deg >= 359.9995f) deg = 0;
    return deg + 0.0f;  // never -0
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
