#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

// Placement of one object. Axes: +X right, +Y up, +Z forward. Euler angles are degrees,
// applied Z first, then X, then Y (roll, pitch, yaw), so authored poses read naturally.
class Transform {
 public:
  explicit Transform(Object& owner) : _owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return _owner; }

  // Local placement, relative to the parent.
  const glm::vec3& LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& q);
  glm::vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  const glm::vec3& LocalScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s);
  void SetLocal(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

  // World placement.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  // Product of the scales up the hierarchy, ignoring skew from rotated parents.
  glm::vec3 LossyScale() const;

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  const glm::mat4& LocalToWorldMatrix() const;
  const glm::mat4& WorldToLocalMatrix() const;
  // Counts the recomputations of the world placement: equal counts mean an unmoved object.
  uint32_t WorldVersion() const {
    LocalToWorldMatrix();
    return _worldVersion;
  }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(Rotation()) * d;
  }

  // Hierarchy.
  Transform* Parent() const { return _parent; }
  // With worldPositionStays the object keeps its world placement under the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return _children.size(); }
  Transform* GetChild(size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
  const std::vector<Transform*>& Children() const { return _children; }
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // Finds a descendant by a slash-separated path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  Transform* Root();

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

 private:
  friend class World;
  void MarkDirty();
  void DetachFromParent();
  void RefreshWorld() const;

  Object& _owner;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1, 0, 0, 0};
  glm::vec3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // World placement, derived on demand and kept until this or a parent changes.
  mutable glm::mat4 _worldMatrix{1.0f};
  mutable glm::mat4 _inverseWorldMatrix{1.0f};
  mutable glm::quat _worldRotation{1, 0, 0, 0};
  mutable uint32_t _worldVersion = 0;
  mutable bool _dirty = true;
  mutable bool _inverseDirty = true;  // true whenever _dirty is
};

}  // namespace engine
