/*
 * Moves authored fields between live types and JSON, with one visitor for each direction. Both
 * follow a type's Visit and mirror its nesting on a stack: BeginRecord and BeginList push a level,
 * and the matching End call pops it. When reading, Lookup finds the value and builds its JSON
 * pointer, then the typed method checks the form before storing, so a malformed value leaves the
 * field as it was. When writing, values go through Put, which adds them to the container on top of
 * the stack.
 */
#include "engine/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/data/AssetStore.h"

namespace engine {

using nlohmann::json;

// Escapes in a single pass over the token, so the '~' of an inserted "~1" is not escaped again.
// Appending "a/b~c" to "/fields" gives "/fields/a~1b~0c".
std::string JsonPointerAppend(const std::string& pointer, std::string_view token) {
  std::string out = pointer;
  out += '/';
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

JsonFieldReader::JsonFieldReader(const json& root, Options options)
    : _root(root), _o(std::move(options)) {}

// Pushes the frame that ReadRoot later closes with EndRecord. On false nothing was pushed, so
// EndRecord must not be called.
bool JsonFieldReader::BeginRoot() {
  if (!_root.is_object()) {
    Error(_o.pointer, "expected an object of fields, got " + Describe(_root));
    return false;
  }
  _stack.push_back(Frame{&_root, _o.pointer, 0, {}});
  return true;
}

std::string JsonFieldReader::Describe(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "a list";
    case json::value_t::object:
      return "an object";
    case json::value_t::binary:
      return "binary data";
    case json::value_t::discarded:
      return "nothing";
    // Signed, unsigned and floating-point values all end up here.
    default:
      return "a number";
  }
}

// The count rises even when no report callback is set, so ErrorCount still tells whether the read
// succeeded.
void JsonFieldReader::Error(const std::string& pointer, std::string message) {
  ++_errors;
  if (_o.report) _o.report(ContentError{_o.file, pointer, std::move(message)});
}

// In an object the name selects the value; in a list the name is ignored and each call takes the
// next element. The third call inside "/fields/_levels" therefore yields "/fields/_levels/2". The
// result points into the document being read, so that document must outlive the reader's use of
// it.
const json* JsonFieldReader::Lookup(std::string_view name, std::string& pointer) {
  if (_stack.empty()) return nullptr;
  Frame& f = _stack.back();
  if (f.node->is_array()) {
    // Advances before the caller checks the value, so one bad element does not shift the ones
    // after it.
    size_t i = f.nextIndex++;
    pointer = JsonPointerAppend(f.pointer, std::to_string(i));
    return i < f.node->size() ? &(*f.node)[i] : nullptr;
  }
  pointer = JsonPointerAppend(f.pointer, name);
  // Recorded even if the lookup fails; EndRecord compares the object's keys with this list to find
  // unknown ones.
  f.visited.emplace_back(name);
  auto it = f.node->find(name);
  if (it == f.node->end()) {
    if (!_o.partial) Error(pointer, "missing field");
    return nullptr;
  }
  return &*it;
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (j->is_boolean()) {
    v = j->get<bool>();
  } else {
    Error(p, "expected true or false, got " + Describe(*j));
  }
}

namespace {
// A whole number that fits an int, read without wrapping (2^64-1 is not -1, 2^32 is not 0).
bool AsInt(const json& j, int& out) {
  // Must come before the signed test: the library's is_number_integer is also true for unsigned
  // values, and reading a huge one as int64_t would wrap.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(j.get<uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const auto x = j.get<int64_t>();
    if (x < INT32_MIN || x > INT32_MAX) return false;
    out = static_cast<int>(x);
    return true;
  }
  if (!j.is_number_float()) return false;
  const double d = j.get<double>();
  // Accepts 3.0 but not 3.5. NaN fails because it differs from its own floor, and infinity fails
  // the bounds.
  if (std::floor(d) != d || d < INT32_MIN || d > INT32_MAX) return false;
  out = static_cast<int>(d);
  return true;
}

// 1e39 is a valid double but too large for a float. NaN also gives false, as its comparison does.
bool FitsFloat(double d) {
  return std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}
}  // namespace

void JsonFieldReader::Value(std::string_view name, int& v) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  // AsInt writes v only on success. For 5000000000 the message asks for a 32-bit integer, while
  // 2.5 gets the plainer "expected an integer".
  if (!AsInt(*j, v)) {
    Error(p, (j->is_number_integer() ? "expected a 32-bit integer, got "
                                     : "expected an integer, got ") +
                 (j->is_number() ? j->dump() : Describe(*j)));
  }
}

void JsonFieldReader::Value(std::string_view name, float& v) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (!j->is_number()) {
    Error(p, "expected a number, got " + Describe(*j));
  } else if (!FitsFloat(j->get<double>())) {
    Error(p, "expected a number within single-precision range, got " + j->dump());
  } else {
    v = j->get<float>();
  }
}

void JsonFieldReader::Value(std::string_view name, double& v) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (j->is_number()) {
    v = j->get<double>();
  } else {
    Error(p, "expected a number, got " + Describe(*j));
  }
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (j->is_string()) {
    v = j->get<std::string>();
  } else {
    Error(p, "expected a string, got " + Describe(*j));
  }
}

// Accepts a number or, if the enum has names, one of them spelled exactly, including case. With
// three names, 2 is accepted and 3 is reported as outside 0 to 2. Without names, whole numbers
// that fit an int pass and a string falls through to the last error.
void JsonFieldReader::Enum(std::string_view name, int& v, std::span<const std::string_view> names) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (j->is_number()) {
    int i = 0;
    if (!AsInt(*j, i) || (!names.empty() && (i < 0 || static_cast<size_t>(i) >= names.size()))) {
      Error(p, names.empty() ? "expected a 32-bit integer, got " + j->dump()
                             : "expected a value from 0 to " + std::to_string(names.size() - 1) +
                                   " or a name, got " + j->dump());
      return;
    }
    v = i;
    return;
  }
  if (j->is_string() && !names.empty()) {
    auto s = j->get<std::string>();
    auto it = std::find(names.begin(), names.end(), s);
    if (it != names.end()) {
      v = static_cast<int>(it - names.begin());
      return;
    }
    std::string all;
    for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
    Error(p, "expected one of " + all + ", got \"" + s + "\"");
    return;
  }
  Error(p, std::string(names.empty() ? "expected an integer" : "expected a name or an integer") +
               ", got " + Describe(*j));
}

namespace {
// Writes to out only after all digits have been checked, so a bad string leaves the colour
// untouched. "#FF8000" becomes about (1, 0.216, 0, 1); alpha comes from the preset 255 when the
// string has no fourth pair.
bool ParseHexColor(const std::string& s, float* out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  // Seven characters give three pairs and nine give four; pair i starts at position 1 + 2i, after
  // the '#'.
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned x = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = s[1 + i * 2 + k];
      x <<= 4;
      if (c >= '0' && c <= '9') {
        x |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        x |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        x |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return false;
      }
    }
    v[i] = x;
  }
  // Hex colours are picked in sRGB, as every colour tool shows them; the renderer works in
  // linear light, so the channels are converted here, once. Alpha is linear already.
  for (int i = 0; i < 3; ++i) {
    const float c = static_cast<float>(v[i]) / 255.0f;
    out[i] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  }
  out[3] = static_cast<float>(v[3]) / 255.0f;
  return true;
}
}  // namespace

// Numbers in a list are stored as written, without the sRGB conversion that hex strings get:
// "#808080" gives about 0.216 per channel, but [0.5, 0.5, 0.5] stays 0.5.
void JsonFieldReader::Floats(std::string_view name, float* v, int n, VectorKind kind) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (kind == VectorKind::Color && j->is_string()) {
    if (!ParseHexColor(j->get<std::string>(), v)) {
      Error(p, "expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + j->get<std::string>() +
                   "\"");
    }
    return;
  }
  // Evaluated only after the value is known to be a list, and before anything is stored, so a bad
  // third number cannot leave the first two changed.
  auto allNumbers = [&] {
    return std::all_of(j->begin(), j->end(),
                       [](const json& e) { return e.is_number() && FitsFloat(e.get<double>()); });
  };
  // Has to precede the length check below, which expects four numbers for a rotation and would
  // refuse three.
  if (kind == VectorKind::Rotation && j->is_array() && j->size() == 3 && allNumbers()) {
    // Rotations are authored as Euler degrees; four numbers are a quaternion x, y, z, w.
    glm::quat q =
        Transform::EulerToQuat({(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()});
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
    return;
  }
  // A colour may leave out alpha.
  bool colorRgb = kind == VectorKind::Color && j->is_array() && j->size() == 3;
  if (!j->is_array() || (j->size() != static_cast<size_t>(n) && !colorRgb) || !allNumbers()) {
    std::string what = kind == VectorKind::Rotation ? "3 Euler angles or 4 quaternion numbers"
                       : kind == VectorKind::Color  ? "a colour as [r, g, b(, a)] or \"#RRGGBB\""
                                                    : "a list of " + std::to_string(n) + " numbers";
    // With the right length, what failed was an element: either not a number or too large for a
    // float, as in [1e39, 0, 0].
    if (j->is_array() && j->size() == static_cast<size_t>(n)) what += " within float range";
    Error(p, "expected " + what + ", got " + (j->is_array() ? j->dump() : Describe(*j)));
    return;
  }
  // The size is n here, or 3 for a colour without alpha, so the loop stays within the caller's
  // array.
  for (size_t i = 0; i < j->size(); ++i) v[i] = (*j)[i].get<float>();
  if (colorRgb) v[3] = 1.0f;
}

// Elements are collected in a local buffer and copied out once all have passed, which keeps the
// field whole on failure. The buffer holds four, hence the limit on n.
void JsonFieldReader::Ints(std::string_view name, int* v, int n) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  int read[4] = {};
  bool ok = j->is_array() && j->size() == static_cast<size_t>(n) && n <= 4;
  for (int i = 0; ok && i < n; ++i) {
    const json& e = (*j)[static_cast<size_t>(i)];
    // Stricter than a single int field: 2.0 is a floating-point value in JSON and is refused here,
    // while Value accepts it.
    ok = e.is_number_integer() && AsInt(e, read[i]);
  }
  if (!ok) {
    Error(p, "expected a list of " + std::to_string(n) + " 32-bit integers, got " +
                 (j->is_array() ? j->dump() : Describe(*j)));
    return;
  }
  for (int i = 0; i < n; ++i) v[i] = read[i];
}

void JsonFieldReader::Reference(std::string_view name, RefBase& ref, const RefKind& kind) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  // Handled before the resolver is needed, so an explicit null clears the reference even where
  // references are not allowed. A reference that fails to resolve keeps its old target instead.
  if (j->is_null()) {
    ref.Reset();
    return;
  }
  if (!_o.refs) {
    Error(p, "references to objects are not allowed here");
    return;
  }
  std::string error;
  Referenceable* target = _o.refs->Resolve(*j, kind, error);
  if (!target) {
    Error(p, error.empty() ? "dangling reference " + j->dump() : error);
    return;
  }
  ref.Reset(target);
}

// Null clears the reference. A string is loaded through the store and then offered to ref.Assign,
// whose false result means that the asset has the wrong type.
void JsonFieldReader::AssetReference(std::string_view name, AssetRefBase& ref) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return;
  if (j->is_null()) {
    ref.Assign("", nullptr);
    return;
  }
  if (!j->is_string()) {
    Error(p, "expected an asset path, got " + Describe(*j));
    return;
  }
  if (!_o.assets) {
    Error(p, "asset references are not allowed here");
    return;
  }
  auto path = j->get<std::string>();
  auto asset = _o.assets->LoadAny(path);
  if (!asset) {
    Error(p, "no asset \"" + path + "\" (" + std::string(ref.ExpectedType()) + ")");
    return;
  }
  if (!ref.Assign(path, asset)) {
    Error(p, "asset \"" + path + "\" is a " + std::string(asset->TypeName()) + ", expected " +
                 std::string(ref.ExpectedType()));
  }
}

// Takes the whole subtree unchecked; names inside it are not compared with any description.
void JsonFieldReader::Json(std::string_view name, json& v) {
  std::string p;
  if (const json* j = Lookup(name, p)) v = *j;
}

// True means a frame was pushed and the caller owes an EndRecord. A null value is an error here,
// not an empty record.
bool JsonFieldReader::BeginRecord(std::string_view name) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return false;
  if (!j->is_object()) {
    Error(p, "expected an object, got " + Describe(*j));
    return false;
  }
  _stack.push_back(Frame{j, p, 0, {}});
  return true;
}

// Runs after the type has visited its fields, when any key not looked up must be unknown. This
// applies to partial readers too: they may omit fields but not invent them.
void JsonFieldReader::EndRecord() {
  Frame& f = _stack.back();
  for (auto it = f.node->begin(); it != f.node->end(); ++it) {
    if (std::find(f.visited.begin(), f.visited.end(), it.key()) == f.visited.end()) {
      Error(JsonPointerAppend(f.pointer, it.key()), "unknown field");
    }
  }
  _stack.pop_back();
}

bool JsonFieldReader::BeginList(std::string_view name, size_t& count) {
  std::string p;
  const json* j = Lookup(name, p);
  if (!j) return false;
  if (!j->is_array()) {
    Error(p, "expected a list, got " + Describe(*j));
    return false;
  }
  // The caller resizes its vector to this count and visits each element with an empty name,
  // relying on Lookup to step through the list. If the value is not a list, count and vector stay
  // as they were.
  count = j->size();
  _stack.push_back(Frame{j, p, 0, {}});
  return true;
}

void JsonFieldReader::EndList() {
  _stack.pop_back();
}

// Resolves the name against the innermost open record, so "_segments" under "/fields" is reported
// at "/fields/_segments". An empty name reports the container itself.
void JsonFieldReader::Reject(std::string_view name, std::string message) {
  const std::string& base = _stack.empty() ? _o.pointer : _stack.back().pointer;
  Error(name.empty() ? base : JsonPointerAppend(base, name), std::move(message));
}

// ---- writer ----

JsonFieldWriter::JsonFieldWriter(RefEncoder* refs) : _refs(refs) {}

// Needs at least one open container, which Write provides by pushing the root object. Lists append
// and ignore the name.
void JsonFieldWriter::Put(std::string_view name, json v) {
  json& top = _stack.back();
  if (top.is_array()) {
    top.push_back(std::move(v));
  } else {
    top[std::string(name)] = std::move(v);
  }
}

// A value without a matching name is written as its number; with two names, 1 is written as the
// second name and 7 as 7.
void JsonFieldWriter::Enum(std::string_view name, int& v, std::span<const std::string_view> names) {
  if (v >= 0 && static_cast<size_t>(v) < names.size()) {
    Put(name, std::string(names[static_cast<size_t>(v)]));
  } else {
    Put(name, v);
  }
}

// Colours and rotations are written as plain lists too. Four numbers take the reader's direct
// path, so a round trip involves neither the sRGB nor the Euler conversion.
void JsonFieldWriter::Floats(std::string_view name, float* v, int n, VectorKind) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  Put(name, std::move(a));
}

void JsonFieldWriter::Ints(std::string_view name, int* v, int n) {
  json a = json::array();
  for (int i = 0; i < n; ++i) a.push_back(v[i]);
  Put(name, std::move(a));
}

void JsonFieldWriter::Reference(std::string_view name, RefBase& ref, const RefKind&) {
  Referenceable* t = ref.GetBase();
  // An empty reference, or a writer without an encoder, gives null, which the reader takes as
  // "clear".
  Put(name, t && _refs ? _refs->Encode(t) : json());
}

void JsonFieldWriter::AssetReference(std::string_view name, AssetRefBase& ref) {
  // Only the path is written, not the asset's content; reading it back asks the store for that
  // path.
  Put(name, ref.Path().empty() ? json() : json(ref.Path()));
}

// The record is built on its own level and its name is kept aside, because the parent receives it
// only when it is complete.
bool JsonFieldWriter::BeginRecord(std::string_view name) {
  _names.emplace_back(name);
  _stack.push_back(json::object());
  return true;
}

void JsonFieldWriter::EndRecord() {
  json v = std::move(_stack.back());
  // Popped before Put is called, so that Put sees the parent on top and not the record being
  // closed.
  _stack.pop_back();
  std::string name = std::move(_names.back());
  _names.pop_back();
  Put(name, std::move(v));
}

// The count is not needed: the caller already set it from the vector's size, and the list grows as
// elements are put.
bool JsonFieldWriter::BeginList(std::string_view name, size_t&) {
  _names.emplace_back(name);
  _stack.push_back(json::array());
  return true;
}

void JsonFieldWriter::EndList() {
  // EndRecord moves whatever container is on top into its parent, so it closes an array just as
  // well.
  EndRecord();
}

}  // namespace engine
