#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetStore;

// Makes the documents of one content folder from files kept beside the content folder in
// another form (levels are kept compact and built into templates at load). The layer that
// knows the form registers its maker once for the process, as types register themselves,
// so every asset store serves the folder the same way.
class DocumentMaker {
 public:
  virtual ~DocumentMaker() = default;
  // The folder's asset paths this maker can make for `assets` ("Levels/Small"), sorted.
  virtual std::vector<std::string> List(const AssetStore& assets) const = 0;
  // The file a path is made from, as messages name it; empty when it makes no such path.
  virtual std::string SourceOf(const AssetStore& assets, std::string_view path) const = 0;
  // The made document, or nothing once the fault is reported on `assets`.
  virtual std::optional<nlohmann::json> Make(AssetStore& assets, std::string_view path) const = 0;

  // The maker of a folder ("Levels"): paths under it are asked of it after the folder's own
  // files. One maker a folder; a second stops the program at start.
  static bool Register(std::string folder, std::unique_ptr<DocumentMaker> maker);
  // The maker of the folder a path is in, or null.
  static const DocumentMaker* For(std::string_view path);
  // Every registered maker with its folder.
  static std::vector<std::pair<std::string, const DocumentMaker*>> All();
};

}  // namespace engine
