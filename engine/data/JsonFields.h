#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/ContentError.h"
#include "engine/data/Fields.h"

namespace engine {

class AssetStore;

// Turns the JSON form of a reference into its target, or null with an error message.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  virtual Referenceable* Resolve(const nlohmann::json& value, const RefKind& kind,
                                 std::string& error) = 0;
};

// And back: the JSON form of a reference to a live target.
class RefEncoder {
 public:
  virtual ~RefEncoder() = default;
  virtual nlohmann::json Encode(Referenceable* target) = 0;
};

// Reads fields from a JSON object. Every described field must be present unless the
// reader is partial (overrides); names the type does not describe are errors too, so a
// typo never passes silently. Faults are reported and the field keeps its value.
class JsonFieldReader final : public Fields {
 public:
  struct Options {
    std::string file;     // for messages
    std::string pointer;  // JSON pointer of `root` inside the file
    bool partial = false;
    AssetStore* assets = nullptr;
    RefResolver* refs = nullptr;
    std::function<void(ContentError)> report;
  };

  JsonFieldReader(const nlohmann::json& root, Options options);
  // Reads one record (the root must be an object).
  template <class T>
  void ReadRoot(T& target) {
    if (BeginRoot()) {
      target.Visit(*this);
      EndRecord();
    }
  }
  int ErrorCount() const { return _errors; }

  bool IsReading() const override { return true; }
  void Value(std::string_view name, bool& v) override;
  void Value(std::string_view name, int& v) override;
  void Value(std::string_view name, float& v) override;
  void Value(std::string_view name, double& v) override;
  void Value(std::string_view name, std::string& v) override;
  void Enum(std::string_view name, int& v, std::span<const std::string_view> names) override;
  void Floats(std::string_view name, float* v, int n, VectorKind kind) override;
  void Ints(std::string_view name, int* v, int n) override;
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  void AssetReference(std::string_view name, AssetRefBase& ref) override;
  void Json(std::string_view name, nlohmann::json& v) override;
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override;
  void Reject(std::string_view name, std::string message) override;
  AssetStore* Assets() const override { return _o.assets; }

 private:
  struct Frame {
    const nlohmann::json* node;
    std::string pointer;
    size_t nextIndex = 0;
    std::vector<std::string> visited;
  };

  bool BeginRoot();
  // The JSON value for a field, or null when missing (reported unless partial).
  const nlohmann::json* Lookup(std::string_view name, std::string& pointer);
  void Error(const std::string& pointer, std::string message);
  static std::string Describe(const nlohmann::json& v);

  const nlohmann::json& _root;
  Options _o;
  std::vector<Frame> _stack;
  int _errors = 0;
};

// Writes fields into a JSON object.
class JsonFieldWriter final : public Fields {
 public:
  explicit JsonFieldWriter(RefEncoder* refs = nullptr);
  template <class T>
  nlohmann::json Write(T& source) {
    _stack.clear();
    _stack.push_back(nlohmann::json::object());
    source.Visit(*this);
    return std::move(_stack.back());
  }

  bool IsReading() const override { return false; }
  void Value(std::string_view name, bool& v) override { Put(name, v); }
  void Value(std::string_view name, int& v) override { Put(name, v); }
  void Value(std::string_view name, float& v) override { Put(name, v); }
  void Value(std::string_view name, double& v) override { Put(name, v); }
  void Value(std::string_view name, std::string& v) override { Put(name, v); }
  void Enum(std::string_view name, int& v, std::span<const std::string_view> names) override;
  void Floats(std::string_view name, float* v, int n, VectorKind kind) override;
  void Ints(std::string_view name, int* v, int n) override;
  void Reference(std::string_view name, RefBase& ref, const RefKind& kind) override;
  void AssetReference(std::string_view name, AssetRefBase& ref) override;
  void Json(std::string_view name, nlohmann::json& v) override { Put(name, v); }
  bool BeginRecord(std::string_view name) override;
  void EndRecord() override;
  bool BeginList(std::string_view name, size_t& count) override;
  void EndList() override;

 private:
  void Put(std::string_view name, nlohmann::json v);

  RefEncoder* _refs;
  std::vector<nlohmann::json> _stack;
  std::vector<std::string> _names;
};

// "/a/b~1c" from tokens, escaping as JSON pointers do.
std::string JsonPointerAppend(const std::string& pointer, std::string_view token);

}  // namespace engine
