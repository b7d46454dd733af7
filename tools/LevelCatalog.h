#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {
class AssetStore;
}

namespace tools {

// What authoring needs to know about the shipped colours and bottle kinds: where each
// record lives and what a bottle of each kind holds.
class LevelCatalog {
 public:
  struct Color {
    std::string assetPath;                    // "Settings/Colors/Red"
    std::string tapeMaterialPath;             // "Materials/Colors/Red Tape"
    std::map<std::string, bool> bottleKinds;  // kinds the colour has materials for
  };
  struct BottleKind {
    std::string assetPath;  // "Settings/Bottles/Regular"
    int capacity = 0;
  };

  // Reads the colour and bottle-kind collections named by the settings root.
  static LevelCatalog FromContent(engine::AssetStore& assets);

  void AddColor(std::string name, Color color) { _colors[std::move(name)] = std::move(color); }
  void AddBottleKind(std::string name, BottleKind kind) {
    _kinds[std::move(name)] = std::move(kind);
  }
  const Color* FindColor(std::string_view name) const;
  const BottleKind* FindBottleKind(std::string_view name) const;

 private:
  std::map<std::string, Color, std::less<>> _colors;
  std::map<std::string, BottleKind, std::less<>> _kinds;
};

}  // namespace tools
