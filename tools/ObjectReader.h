/*
 * Checks a JSON object while it is being read, so a bad value stops the load with a message naming
 * its file and place. The constructor tests the shape and the keys; the typed getters then look a
 * key up through Find or Require and return the value, return the fallback, or throw through Fail.
 */
#pragma once
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"
#include "tools/LevelAuthoringError.h"

namespace tools {

using nlohmann::json;

// Written back as floats, so a larger number would come out as null.
inline bool IsFloat(const json& j) {
  // The range is tested as a double, before any narrowing: 1e39 is refused, while 3e38 still fits
  // a float. The type test has to come first, as get<double>() throws on a text.
  return j.is_number() &&
         std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Walks one JSON object; every key it is not asked about is reported, so typos are caught.
class ObjectReader {
 public:
  // The node is kept by reference, so it must outlive the reader; the key list is used only during
  // construction.
  ObjectReader(const json& node, std::string file, std::string pointer,
               std::initializer_list<std::string_view> keys)
      : _node(node), _file(std::move(file)), _pointer(std::move(pointer)) {
    if (!_node.is_object()) Fail(_pointer, "expected an object, got " + _node.dump());
    for (auto it = _node.begin(); it != _node.end(); ++it) {
      bool known = false;
      for (auto k : keys) known = known || it.key() == k;
      // Fail throws, so construction ends at the first unknown key.
      if (!known) Fail(At(it.key()), "unknown key");
    }
  }

  std::string At(std::string_view key) const { return engine::JsonPointerAppend(_pointer, key); }
  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    throw LevelAuthoringError::At(_file, pointer, message);
  }
  const std::string& File() const { return _file; }

  const json* Find(std::string_view key) const {
    auto it = _node.find(key);
    return it == _node.end() ? nullptr : &*it;
  }
  const json& Require(std::string_view key) const {
    const json* j = Find(key);
    if (!j) Fail(At(key), "missing");
    return *j;
  }

  // An empty text is refused even for an optional key, but the fallback is returned unchecked and
  // may be empty.
  std::string String(std::string_view key, std::string fallback, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    if (!j->is_string() || j->get<std::string>().empty())
      Fail(At(key), "expected a non-empty text, got " + j->dump());
    return j->get<std::string>();
  }
  int Int(std::string_view key, int fallback, int min, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    // Compared as long long so that the limits apply before the value is narrowed to int. A number
    // written as 2.0 is stored as floating point and is refused, though it is whole.
    if (!j->is_number_integer() || j->get<long long>() < min || j->get<long long>() > 1000000)
      Fail(At(key), "expected a whole number from " + std::to_string(min) + ", got " + j->dump());
    return j->get<int>();
  }
  float Float(std::string_view key, float fallback, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    if (!IsFloat(*j)) Fail(At(key), "expected a number within float range, got " + j->dump());
    return j->get<float>();
  }
  bool Bool(std::string_view key, bool fallback) const {
    const json* j = Find(key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(At(key), "expected true or false, got " + j->dump());
    return j->get<bool>();
  }
  // Takes the value and its pointer instead of a key, so it also serves a vector nested inside a
  // list.
  template <int N>
  glm::vec<N, float> Vector(const json& j, const std::string& pointer) const {
    if (!j.is_array() || j.size() != N)
      Fail(pointer, "expected a list of " + std::to_string(N) + " numbers, got " + j.dump());
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
      if (!IsFloat(j[i])) {
        Fail(pointer, "expected a list of " + std::to_string(N) +
                          " numbers within float range, got " + j.dump());
      }
      v[i] = j[i].get<float>();
    }
    return v;
  }
  glm::vec3 Vec3(std::string_view key, glm::vec3 fallback, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    return j ? Vector<3>(*j, At(key)) : fallback;
  }
  std::string Name(std::string_view key, std::string fallback,
                   std::initializer_list<std::string_view> names) const {
    // The fallback goes through the same check, so one that is not among the names fails even when
    // the key is absent.
    std::string v = String(key, fallback);
    for (auto n : names) {
      if (v == n) return v;
    }
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Fail(At(key), "expected one of " + all + ", got \"" + v + "\"");
  }
  const json& List(std::string_view key, bool required) const {
    // The result is a reference, so an absent list needs an object that outlives the call.
    static const json kEmpty = json::array();
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return kEmpty;
    if (!j->is_array()) Fail(At(key), "expected a list, got " + j->dump());
    return *j;
  }

 private:
  const json& _node;
  std::string _file;
  std::string _pointer;
};

}  // namespace tools
