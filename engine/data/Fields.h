#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace engine {

class AssetStore;

// Names of an enum's values 0..n-1, so content may write "Tutorial" instead of 1.
// Declare with ENGINE_ENUM_NAMES after the enum; enums without names are plain integers.
template <class E>
struct EnumNames {
  static std::span<const std::string_view> Get() { return {}; }
};

#define ENGINE_ENUM_NAMES(Enum, ...)                             \
  template <>                                                    \
  struct engine::EnumNames<Enum> {                               \
    static std::span<const std::string_view> Get() {             \
      static constexpr std::string_view names[] = {__VA_ARGS__}; \
      return names;                                              \
    }                                                            \
  };

// What a Ref field may point at.
struct RefKind {
  bool toObject;                    // Ref<Object>; otherwise a component type
  std::string_view typeName;        // for messages
  Referenceable* (*pick)(Object&);  // the object itself, or its first component of the type
  bool (*accepts)(Referenceable*);
};

template <class U>
const RefKind& RefKindOf() {
  static const RefKind kind{std::is_same_v<U, Object>,
                            [] {
                              if constexpr (std::is_same_v<U, Object>) {
                                return std::string_view("Object");
                              } else if constexpr (requires { U::StaticTypeName; }) {
                                return U::StaticTypeName;
                              } else {
                                return std::string_view("Component");
                              }
                            }(),
                            [](Object& o) -> Referenceable* {
                              if constexpr (std::is_same_v<U, Object>) {
                                return &o;
                              } else {
                                return o.GetComponent<U>();
                              }
                            },
                            [](Referenceable* r) { return dynamic_cast<U*>(r) != nullptr; }};
  return kind;
}

enum class VectorKind { Plain, Color, Rotation };

// The values an authored size or count may take, both ends included:
//   f("_segments", _segments, Range{3, 256});
template <class T>
struct Range {
  T min;
  T max;
  bool Contains(T v) const { return v >= min && v <= max; }  // false for NaN
};
template <class T>
Range(T, T) -> Range<T>;

// Visitor over a type's authored fields. Types describe their fields once:
//   void Visit(Fields& f) { f("_moves", _moves); f("_tray", _tray); }
// and that drives loading, copying on Instantiate and inspection.
class Fields {
 public:
  virtual ~Fields() = default;

  template <class T>
  void operator()(std::string_view name, T& value) {
    Field(name, value);
  }
  // A value outside the range is rejected and the field keeps what it held.
  template <class T>
  void operator()(std::string_view name, T& value, Range<T> range) {
    static_assert(std::is_arithmetic_v<T>, "ranges bound numbers");
    const T before = value;
    Field(name, value);
    if (range.Contains(value)) return;
    Reject(name, "expected " + std::string(std::is_integral_v<T> ? "a whole number" : "a number") +
                     " from " + NumberText(range.min) + " to " + NumberText(range.max) + ", got " +
                     NumberText(value));
    value = before;
  }

  virtual bool IsReading() const = 0;

  virtual void Value(std::string_view name, bool& v) = 0;
  virtual void Value(std::string_view name, int& v) = 0;
  virtual void Value(std::string_view name, float& v) = 0;
  virtual void Value(std::string_view name, double& v) = 0;
  virtual void Value(std::string_view name, std::string& v) = 0;
  virtual void Enum(std::string_view name, int& v, std::span<const std::string_view> names) = 0;
  virtual void Floats(std::string_view name, float* v, int n, VectorKind kind) = 0;
  virtual void Ints(std::string_view name, int* v, int n) = 0;
  virtual void Reference(std::string_view name, RefBase& ref, const RefKind& kind) = 0;
  virtual void AssetReference(std::string_view name, AssetRefBase& ref) = 0;
  virtual void Json(std::string_view name, nlohmann::json& v) = 0;
  // Records and lists; the reader sets count, the writer reads it. False skips the body.
  virtual bool BeginRecord(std::string_view name) = 0;
  virtual void EndRecord() = 0;
  virtual bool BeginList(std::string_view name, size_t& count) = 0;
  virtual void EndList() = 0;
  // A field that read cleanly but makes no sense; a content reader reports it against the
  // field of the current record. Other visitors ignore it.
  virtual void Reject(std::string_view name, std::string message) {}
  // The store content is read from (for files a field names), or null.
  virtual AssetStore* Assets() const { return nullptr; }

 private:
  template <class T>
  static std::string NumberText(T v) {
    if constexpr (std::is_integral_v<T>) {
      return std::to_string(v);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
      return text;
    }
  }

  template <class>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {
    using Element = U;
  };
  template <class>
  struct IsRef : std::false_type {};
  template <class U>
  struct IsRef<Ref<U>> : std::true_type {
    using Target = U;
  };
  template <class>
  struct IsAssetRef : std::false_type {};
  template <class U>
  struct IsAssetRef<AssetRef<U>> : std::true_type {};

  template <class T>
  void Field(std::string_view name, T& v) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
      Value(name, v);
    } else if constexpr (std::is_enum_v<T>) {
      int i = static_cast<int>(v);
      Enum(name, i, EnumNames<T>::Get());
      v = static_cast<T>(i);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
      Floats(name, &v.x, T::length(), VectorKind::Plain);
    } else if constexpr (std::is_same_v<T, glm::ivec2> || std::is_same_v<T, glm::ivec3>) {
      Ints(name, &v.x, T::length());
    } else if constexpr (std::is_same_v<T, glm::quat>) {
      float a[4] = {v.x, v.y, v.z, v.w};
      Floats(name, a, 4, VectorKind::Rotation);
      v = glm::quat(a[3], a[0], a[1], a[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
      Floats(name, &v.r, 4, VectorKind::Color);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      Json(name, v);
    } else if constexpr (IsRef<T>::value) {
      Reference(name, v, RefKindOf<typename IsRef<T>::Target>());
    } else if constexpr (IsAssetRef<T>::value) {
      AssetReference(name, v);
    } else if constexpr (IsVector<T>::value) {
      static_assert(!std::is_same_v<typename IsVector<T>::Element, bool>,
                    "use std::vector<int> for lists of flags");
      size_t count = v.size();
      if (BeginList(name, count)) {
        if (IsReading()) v.resize(count);
        for (size_t i = 0; i < count && i < v.size(); ++i) Field("", v[i]);
        EndList();
      }
    } else if constexpr (requires(T & t, Fields & f) { t.Visit(f); }) {
      if (BeginRecord(name)) {
        v.Visit(*this);
        EndRecord();
      }
    } else {
      static_assert(sizeof(T) == 0, "this field type has no content form");
    }
  }
};

}  // namespace engine
