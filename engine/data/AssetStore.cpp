/*
 * Turns an asset path into a shared, typed object and collects the content faults met on the way.
 * LoadAny checks the cache, then ReadJson takes the document from memory, from the folder's
 * DocumentMaker or from disk, in that order. The type name in the document picks the object to
 * create, and a field reader fills it, coming back to this store for the assets it refers to.
 * Paths reach the disk through Resolve, except in List, which walks the folder itself. Faults end
 * up in Report, and callers see a null or partly filled result.
 */
#include "engine/data/AssetStore.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/DocumentMaker.h"
#include "engine/data/JsonFields.h"
#include "engine/data/JsonText.h"
#include "engine/data/RegularFile.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

AssetStore::AssetStore(fs::path root) : _root(std::move(root)) {}

namespace {
// Drops every asset reference inside an asset, so assets that refer to each other in a
// cycle are freed with the store.
class AssetRefClearer final : public Fields {
 public:
  bool IsReading() const override { return false; }
  void Value(std::string_view, bool&) override {}
  void Value(std::string_view, int&) override {}
  void Value(std::string_view, float&) override {}
  void Value(std::string_view, double&) override {}
  void Value(std::string_view, std::string&) override {}
  void Enum(std::string_view, int&, std::span<const std::string_view>) override {}
  void Floats(std::string_view, float*, int, VectorKind) override {}
  void Ints(std::string_view, int*, int) override {}
  void Reference(std::string_view, RefBase&, const RefKind&) override {}
  // The only visitor that changes anything: an empty path with a null asset releases the shared
  // pointer.
  void AssetReference(std::string_view, AssetRefBase& ref) override { ref.Assign("", nullptr); }
  void Json(std::string_view, json&) override {}
  bool BeginRecord(std::string_view) override { return true; }
  void EndRecord() override {}
  // Leaves the element count as it came, so lists keep their length while their references are
  // cleared.
  bool BeginList(std::string_view, size_t&) override { return true; }
  void EndList() override {}
};
}  // namespace

// Two assets that refer to each other would keep each other's count at one after the cache is
// gone. The cache still holds each asset while it is visited, so dropping a reference cannot free
// one mid-loop. An asset that someone else still holds outlives the store, but with its references
// empty.
AssetStore::~AssetStore() {
  AssetRefClearer clearer;
  for (auto& [path, asset] : _cache) asset->Visit(clearer);
}

fs::path AssetStore::DefaultRoot() {
  if (const char* env = std::getenv("BOTTLELIFT_CONTENT"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
      // Asks for content/Scenes rather than just content, so an unrelated folder named content
      // further up does not end the search.
      if (fs::is_directory(dir / "content" / "Scenes", ec)) return dir / "content";
    }
  }
  return BOTTLELIFT_SOURCE_CONTENT;
}

std::string AssetStore::FileName(std::string_view path) const {
  // The folder's own file gives the name if it exists; a maker is asked only when there is none.
  if (!HasFile(path)) {
    if (const DocumentMaker* maker = DocumentMaker::For(path)) {
      if (std::string source = maker->SourceOf(*this, path); !source.empty()) return source;
    }
  }
  return Shown(std::string(path) + ".json");
}

std::string AssetStore::Shown(std::string_view file) const {
  std::string root = _root.generic_string();
  if (!root.empty() && root.back() != '/') root += '/';
  return root + std::string(file);
}

std::optional<fs::path> AssetStore::Resolve(std::string_view path) const {
  if (path.empty()) return std::nullopt;
  return ResolveFile(std::string(path) + ".json");
}

std::optional<fs::path> AssetStore::ResolveFile(std::string_view file) const {
  // A leading slash is refused because joining an absolute path to the root would replace the root
  // altogether.
  if (file.empty() || file.front() == '/' || file.find('\\') != std::string_view::npos ||
      file.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  fs::path rel{std::string(file)};
  for (const auto& part : rel) {
    // Compares whole parts, so "Audio/../Click.wav" is refused while a name such as "a..b" passes.
    if (part == ".." || part == ".") return std::nullopt;
  }
  fs::path full = _root / rel;
  // A symbolic link inside content/ must not lead out of it either.
  std::error_code ec;
  fs::path canonRoot = fs::weakly_canonical(_root, ec);
  fs::path canonFull = fs::weakly_canonical(full, ec);
  // Matches part by part, not by characters: with the root /data/content, a file resolving into
  // /data/content2 stops at the last part and is refused. The weakly canonical form also works for
  // files that do not exist yet, so a missing file still resolves and fails later, when it is
  // read.
  auto [r, f] =
      std::mismatch(canonRoot.begin(), canonRoot.end(), canonFull.begin(), canonFull.end());
  if (r != canonRoot.end()) return std::nullopt;
  return full;
}

bool AssetStore::HasFile(std::string_view path) const {
  auto full = Resolve(path);
  std::error_code ec;
  return full && fs::is_regular_file(*full, ec);
}

bool AssetStore::Exists(std::string_view path) const {
  if (_sources.find(path) != _sources.end() || HasFile(path)) return true;
  const DocumentMaker* maker = DocumentMaker::For(path);
  return maker && !maker->SourceOf(*this, path).empty();
}

void AssetStore::AddSource(std::string path, json document) {
  // Drops the cached asset so the next load reads the new document; those who already hold the old
  // one keep it. This comes first because the next line moves the path away.
  _cache.erase(path);
  _sources[std::move(path)] = std::move(document);
}

std::optional<json> AssetStore::ReadJson(std::string_view path) {
  // Hands out a copy, so the caller cannot alter the stored document.
  if (auto it = _sources.find(path); it != _sources.end()) return it->second;
  if (const DocumentMaker* maker = DocumentMaker::For(path)) {
    if (std::string source = maker->SourceOf(*this, path); !source.empty()) {
      // Two sources of one path would let a stale copy shadow the other unseen.
      if (HasFile(path)) {
        Report({Shown(std::string(path) + ".json"), "",
                "is also made from " + source + ": keep one of the two"});
      }
      return maker->Make(*this, path);
    }
  }
  auto full = Resolve(path);
  if (!full) {
    Report({FileName(path), "", "refused: the path leaves the content folder or is empty"});
    return std::nullopt;
  }
  std::string text;
  if (std::string fault = RegularFile::Read(*full, text); !fault.empty()) {
    Report({FileName(path), "", fault});
    return std::nullopt;
  }
  JsonText::Fault fault;
  auto doc = JsonText::Parse(text, fault);
  if (!doc) Report({FileName(path), fault.pointer, fault.message});
  return doc;
}

std::shared_ptr<Asset> AssetStore::LoadAny(std::string_view path) {
  if (auto it = _cache.find(path); it != _cache.end()) return it->second;
  auto doc = ReadJson(path);
  // Nothing is cached for a failure up to the creation of the object, so each further load tries
  // again and reports again.
  if (!doc) return nullptr;
  const std::string file = FileName(path);
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    Report({file, "/type", "expected the asset's type name as a string"});
    return nullptr;
  }
  auto typeName = (*doc)["type"].get<std::string>();
  auto asset = TypeRegistry::Instance().CreateAsset(typeName);
  if (!asset) {
    Report({file, "/type", "unknown asset type \"" + typeName + "\""});
    return nullptr;
  }
  asset->SetAssetPath(std::string(path));
  asset->SetFileName(file);
  std::shared_ptr<Asset> shared = std::move(asset);
  // Cached before its fields are read, so assets may refer to each other in a cycle.
  _cache.emplace(std::string(path), shared);

  for (auto it = doc->begin(); it != doc->end(); ++it) {
    if (it.key() != "type" && it.key() != "fields") {
      Report({file, JsonPointerAppend("", it.key()), "unknown key (expected type and fields)"});
    }
  }
  static const json kEmpty = json::object();
  auto fieldsIt = doc->find("fields");
  JsonFieldReader::Options o;
  o.file = file;
  o.pointer = "/fields";
  o.assets = this;
  // Field faults are collected without stopping the load: the asset is still returned and stays
  // cached.
  o.report = [this](ContentError e) { Report(std::move(e)); };
  JsonFieldReader reader(fieldsIt == doc->end() ? kEmpty : *fieldsIt, o);
  reader.ReadRoot(*shared);
  // OnLoaded needs all fields read, and CheckContent may rely on what OnLoaded derived, so this
  // order must hold.
  shared->OnLoaded();
  shared->CheckContent([this, &file](std::string pointer, std::string message) {
    Report({file, std::move(pointer), std::move(message)});
  });
  return shared;
}

std::vector<std::string> AssetStore::List(std::string_view folder) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = _root / std::string(folder);
  auto where = [&](const fs::path& p) {
    return Shown(p.lexically_relative(_root).generic_string());
  };
  if (fs::is_directory(dir, ec)) {
    // Entries that cannot be examined (loops, dangling links, no permission) are reported
    // and skipped; folder links are not followed, so a loop cannot recurse.
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
    if (ec) Report({where(dir), "", "folder cannot be listed: " + ec.message()});
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      const fs::directory_entry& e = *it;
      // Tested before the file status, so folders and other files are passed over silently, while
      // a folder named "X.json" is reported.
      if (e.path().extension() != ".json") continue;
      std::error_code statusError;
      const bool regular = e.is_regular_file(statusError);
      if (statusError) {
        Report({where(e.path()), "", "cannot be examined: " + statusError.message()});
        continue;
      }
      if (!regular) {
        Report({where(e.path()), "", "is not a regular file"});
        continue;
      }
      fs::path rel = e.path().lexically_relative(_root);
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
    if (ec) Report({where(dir), "", "folder cannot be listed: " + ec.message()});
  }
  std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
  for (const auto& [makerFolder, maker] : DocumentMaker::All()) {
    // The slash on both sides keeps "Level" from matching the maker of "Levels". An empty folder
    // gives an empty prefix, which matches every maker.
    if ((makerFolder + "/").rfind(prefix, 0) != 0) continue;
    for (std::string& made : maker->List(*this)) {
      // A path can come from disk, a maker and memory at once, but is listed once.
      if (std::find(out.begin(), out.end(), made) == out.end()) out.push_back(std::move(made));
    }
  }
  for (auto& [k, v] : _sources) {
    if (k.rfind(prefix, 0) == 0 && std::find(out.begin(), out.end(), k) == out.end()) {
      out.push_back(k);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

void AssetStore::Report(ContentError error) {
  // Logs first, since the next line moves the error's strings away.
  Log::Info("content error: " + error.ToString());
  _errors.push_back(std::move(error));
}

}  // namespace engine
