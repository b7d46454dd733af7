#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace engine {

class Fields;

// Authored data loaded by path from the asset store and shared by everyone who loads it.
class Asset {
 public:
  virtual ~Asset() = default;
  virtual std::string_view TypeName() const = 0;
  virtual void Visit(Fields& f) {}
  // Runs once all fields are read.
  virtual void OnLoaded() {}
  // Authoring rules beyond the shape of each field (a list that must not be empty, an entry
  // every record needs). Runs after OnLoaded; each fault names a JSON pointer in the file.
  using ContentReport = std::function<void(std::string pointer, std::string message)>;
  virtual void CheckContent(const ContentReport& report) const {}

  // The path it was loaded from, without extension ("Settings/Settings Facade").
  const std::string& AssetPath() const { return _assetPath; }
  void SetAssetPath(std::string p) { _assetPath = std::move(p); }
  // The file as messages name it, under the content folder it was loaded from.
  std::string FileName() const {
    return _fileName.empty() ? "content/" + _assetPath + ".json" : _fileName;
  }
  void SetFileName(std::string f) { _fileName = std::move(f); }

 private:
  std::string _assetPath;
  std::string _fileName;
};

// Names the type for content files; register it in its .cpp with ENGINE_REGISTER_ASSET.
#define ENGINE_ASSET(Type) ENGINE_TYPE_NAME(Type)

// Reference to an asset by path; the path is what content files hold.
class AssetRefBase {
 public:
  virtual ~AssetRefBase() = default;
  const std::string& Path() const { return _path; }
  // False when the asset is not of the referenced type.
  virtual bool Assign(std::string path, std::shared_ptr<Asset> asset) = 0;
  virtual std::string_view ExpectedType() const = 0;

 protected:
  std::string _path;
};

template <class T>
class AssetRef final : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(std::shared_ptr<T> asset) : _asset(std::move(asset)) {
    if (_asset) _path = _asset->AssetPath();
  }

  T* Get() const { return _asset.get(); }
  T* operator->() const { return _asset.get(); }
  T& operator*() const { return *_asset; }
  explicit operator bool() const { return static_cast<bool>(_asset); }
  const std::shared_ptr<T>& Shared() const { return _asset; }
  bool operator==(const AssetRef& o) const { return _asset == o._asset; }

  bool Assign(std::string path, std::shared_ptr<Asset> asset) override {
    _path = std::move(path);
    if (!asset) {
      _asset.reset();
      return true;
    }
    _asset = std::dynamic_pointer_cast<T>(asset);
    return static_cast<bool>(_asset);
  }
  std::string_view ExpectedType() const override {
    if constexpr (requires { T::StaticTypeName; }) {
      return T::StaticTypeName;
    } else {
      return "asset";
    }
  }

 private:
  std::shared_ptr<T> _asset;
};

}  // namespace engine
