/*
 * Reads the fields of one JSON object with checks, turning each wrong value into a
 * LevelAuthoringError that carries the file and the JSON pointer of the spot. Construction
 * compares the object's keys with the list the caller gives, so the typed getters run on an object
 * with no unknown keys. Optional getters look a key up through Find and hand back the caller's
 * fallback when it is absent, while required ones go through Require, which throws. The reader
 * keeps a reference to the node, so the JSON must outlive it and whatever Find, Require or List
 * returned from it.
 */
#pragma once
#include <cmath>
#include <cstdint>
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
  // The type test comes first because get<double> throws its own exception on text or a list,
  // without the file and pointer. The magnitude is compared as a double, before narrowing: 1e39 is
  // a fine double but lies past the float maximum of about 3.4e38.
  return j.is_number() &&
         std::abs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Walks one JSON object; every key it is not asked about is reported, so typos are caught.
class ObjectReader {
 public:
  ObjectReader(const json& node, std::string file, std::string pointer,
               std::initializer_list<std::string_view> keys)
      : _node(node), _file(std::move(file)), _pointer(std::move(pointer)) {
    // Must precede the loop: it.key() is valid only on an object's iterators.
    if (!_node.is_object()) Fail(_pointer, "expected an object, got " + _node.dump());
    for (auto it = _node.begin(); it != _node.end(); ++it) {
      bool known = false;
      for (auto k : keys) known = known || it.key() == k;
      if (!known) Fail(At(it.key()), "unknown key");
    }
  }

  std::string At(std::string_view key) const { return engine::JsonPointerAppend(_pointer, key); }
  [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
    throw LevelAuthoringError::At(_file, pointer, message);
  }
  const std::string& File() const { return _file; }

  // Null means the key is absent. A key written with a JSON null is found, so the getters refuse
  // it by type and don't use their fallback.
  const json* Find(std::string_view key) const {
    auto it = _node.find(key);
    return it == _node.end() ? nullptr : &*it;
  }
  const json& Require(std::string_view key) const {
    const json* j = Find(key);
    if (!j) Fail(At(key), "missing");
    return *j;
  }

  std::string String(std::string_view key, std::string fallback, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    // Only a value from the file is held to being non-empty; a fallback may be empty.
    if (!j->is_string() || j->get<std::string>().empty())
      Fail(At(key), "expected a non-empty text, got " + j->dump());
    return j->get<std::string>();
  }
  static constexpr int kMaxInt = 1000000;
  int Int(std::string_view key, int fallback, int min, bool required = false,
          int max = kMaxInt) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    // Compared in 64 bits: a huge count must not wrap into range.
    const bool whole = j->is_number_integer() &&
                       (j->is_number_unsigned()
                            ? j->get<unsigned long long>() <= static_cast<unsigned long long>(max)
                            : j->get<long long>() <= max);
    // `whole` is tested first, so the value is already known to be at most `max` and the
    // conversion to long long can't wrap. A number written as 3.0 is stored as floating point and
    // refused.
    if (!whole || j->get<long long>() < min) {
      Fail(At(key), "expected a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", got " + j->dump());
    }
    return j->get<int>();
  }
  float Float(std::string_view key, float fallback, bool required = false) const {
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return fallback;
    if (!IsFloat(*j)) Fail(At(key), "expected a number within float range, got " + j->dump());
    return j->get<float>();
  }
  // A number from `min` to `max`; the message names both ends.
  float FloatIn(std::string_view key, float fallback, float min, float max) const {
    const json* j = Find(key);
    if (!j) return fallback;
    // The comparisons are negated so that a NaN, which compares false with everything, is refused
    // too. The fallback isn't checked against the range.
    if (!j->is_number() || !(j->get<double>() >= min) || !(j->get<double>() <= max)) {
      Fail(At(key),
           "expected a number from " + Number(min) + " to " + Number(max) + ", got " + j->dump());
    }
    return j->get<float>();
  }
  static std::string Number(float v) {
    std::string s = std::to_string(v);
    // to_string gives six decimals, so 0.5 arrives as "0.500000" and leaves as "0.5". For 10 the
    // stripping stops at the point, which the next line drops, leaving "10" with its own zero
    // intact.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  bool Bool(std::string_view key, bool fallback) const {
    const json* j = Find(key);
    if (!j) return fallback;
    if (!j->is_boolean()) Fail(At(key), "expected true or false, got " + j->dump());
    return j->get<bool>();
  }
  // Each number within float range, or from -extent to extent when one is given.
  template <int N>
  glm::vec<N, float> Vector(const json& j, const std::string& pointer, float extent = 0) const {
    if (!j.is_array() || j.size() != N)
      Fail(pointer, "expected a list of " + std::to_string(N) + " numbers, got " + j.dump());
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
      const bool inRange =
          extent > 0 ? j[i].is_number() && std::abs(j[i].get<double>()) <= extent : IsFloat(j[i]);
      if (!inRange) {
        Fail(pointer, "expected a list of " + std::to_string(N) + " numbers " +
                          (extent > 0 ? "from " + Number(-extent) + " to " + Number(extent)
                                      : std::string("within float range")) +
                          ", got " + j.dump());
      }
      v[i] = j[i].get<float>();
    }
    return v;
  }
  glm::vec3 Vec3(std::string_view key, glm::vec3 fallback, bool required = false,
                 float extent = 0) const {
    const json* j = required ? &Require(key) : Find(key);
    return j ? Vector<3>(*j, At(key), extent) : fallback;
  }
  std::string Name(std::string_view key, std::string fallback,
                   std::initializer_list<std::string_view> names) const {
    // A missing key yields the fallback, which is then matched like a written value: a fallback
    // outside `names` makes the key mandatory.
    std::string v = String(key, fallback);
    for (auto n : names) {
      if (v == n) return v;
    }
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Fail(At(key), "expected one of " + all + ", got \"" + v + "\"");
  }
  // A list of at most `most` entries, refused by its length before any entry is read.
  const json& List(std::string_view key, bool required, size_t most = SIZE_MAX) const {
    // Static, because the function returns a reference and an absent list needs an object that
    // outlives the call.
    static const json kEmpty = json::array();
    const json* j = required ? &Require(key) : Find(key);
    if (!j) return kEmpty;
    if (!j->is_array()) Fail(At(key), "expected a list, got " + Brief(*j));
    if (j->size() > most) {
      Fail(At(key), "expected at most " + std::to_string(most) + " entries, got " +
                        std::to_string(j->size()));
    }
    return *j;
  }
  // A value in a message: huge ones cut short.
  static std::string Brief(const json& j) {
    std::string text = j.dump();
    // 77 characters and the three dots make 80, the longest text let through uncut.
    return text.size() > 80 ? text.substr(0, 77) + "..." : text;
  }

 private:
  const json& _node;
  std::string _file;
  std::string _pointer;
};

}  // namespace tools
