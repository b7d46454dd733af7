#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/Asset.h"
#include "engine/data/ContentError.h"

namespace engine {

// Authored JSON under one content folder, loaded by path without extension and cached,
// so every holder of "Settings/Settings Facade" shares one instance. Faults are collected
// (and logged once each); loading never throws.
class AssetStore {
 public:
  explicit AssetStore(std::filesystem::path root);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;
  // $BOTTLELIFT_CONTENT, else content/ beside the executable's build tree, else the source's.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return _root; }

  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    auto any = LoadAny(path);
    if (!any) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(any);
    if (!typed) {
      Report(
          {FileName(path), "/type",
           "expected " + std::string(T::StaticTypeName) + ", got " + std::string(any->TypeName())});
    }
    return typed;
  }
  std::shared_ptr<Asset> LoadAny(std::string_view path);
  // Served from memory, the folder's own file, or made by its folder's DocumentMaker.
  bool Exists(std::string_view path) const;

  // The parsed file, or nothing (reported) when missing, unreadable or malformed.
  std::optional<nlohmann::json> ReadJson(std::string_view path);
  // Serves a path from memory instead of the folder (tests, generated content).
  void AddSource(std::string path, nlohmann::json document);
  // Asset paths (without extension) of the .json files under a folder, sorted.
  // Entries that cannot be examined are reported and left out.
  std::vector<std::string> List(std::string_view folder);

  void Report(ContentError error);
  const std::vector<ContentError>& Errors() const { return _errors; }
  void ClearErrors() { _errors.clear(); }
  // "<root>/Settings/Settings Facade.json", as messages name files; a made document is
  // named by the file it is made from.
  std::string FileName(std::string_view path) const;
  // Null when the path is empty, absolute, or would leave the content folder.
  std::optional<std::filesystem::path> Resolve(std::string_view path) const;
  // The same for a file named with its extension ("Audio/Click.wav").
  std::optional<std::filesystem::path> ResolveFile(std::string_view file) const;

 private:
  bool HasFile(std::string_view path) const;
  // A file named relative to the root, as messages show it.
  std::string Shown(std::string_view file) const;

  std::filesystem::path _root;
  std::map<std::string, std::shared_ptr<Asset>, std::less<>> _cache;
  std::map<std::string, nlohmann::json, std::less<>> _sources;
  std::vector<ContentError> _errors;
};

}  // namespace engine
