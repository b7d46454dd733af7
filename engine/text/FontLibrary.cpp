/*
 * Turns font names into face ids, searching the disk on first request and answering from a cache
 * afterwards. Find and FindOptional both go through Load, which checks the path, locates the file
 * and parses it. An id is an index into `_faces`, which only grows, so ids stay valid for the
 * library's life.
 */
#include "engine/text/FontLibrary.h"

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

std::vector<fs::path> FontLibrary::SystemFolders() {
  return {"/usr/share/fonts/opentype/mplus", "/usr/share/fonts/truetype/dejavu",
          "/usr/share/fonts/truetype/nanum"};
}

const std::vector<std::string_view>& FontLibrary::ScriptFaces() {
  static const std::vector<std::string_view> faces = {Fallback, "Fonts/NanumSquareRoundEB"};
  return faces;
}

FontLibrary::FontLibrary(fs::path contentRoot, std::vector<fs::path> folders)
    : _contentRoot(std::move(contentRoot)), _folders(std::move(folders)) {}

fs::path FontLibrary::Locate(std::string_view name, std::string& lookedIn) const {
  const fs::path relative(name);
  std::vector<fs::path> candidates;
  // The extension is appended, not replaced, so a dot in the name survives: "Fonts/A1.5" is tried
  // as "Fonts/A1.5.otf". The other folders are flat and get only the last part, "A1.5.otf".
  for (const char* ext : {".otf", ".ttf"}) {
    candidates.push_back(_contentRoot / fs::path(relative).concat(ext));
  }
  for (const fs::path& folder : _folders)
    for (const char* ext : {".otf", ".ttf"})
      candidates.push_back(folder / fs::path(relative.filename()).concat(ext));
  lookedIn.clear();
  std::error_code ec;
  for (const fs::path& c : candidates) {
    // With the error code overload, a folder that cannot be examined counts as a miss instead of
    // throwing.
    if (fs::is_regular_file(c, ec)) return c;
    lookedIn += (lookedIn.empty() ? "" : ", ") + c.string();
  }
  return {};
}

int FontLibrary::Find(std::string_view name) {
  if (auto it = _byName.find(name); it != _byName.end()) return it->second;
  const int id = Load(name, true);
  // Failures are cached too. A name that fell back shares the fallback's id, so several names can
  // map to one face.
  _byName.emplace(std::string(name), id);
  return id;
}

int FontLibrary::FindOptional(std::string_view name) {
  if (auto it = _byName.find(name); it != _byName.end()) return it->second;
  if (auto it = _optional.find(name); it != _optional.end()) return it->second;
  const int id = Load(name, false);
  (id >= 0 ? _byName : _optional).emplace(std::string(name), id);
  return id;
}

int FontLibrary::Load(std::string_view name, bool standIn) {
  std::string looked, error;
  const fs::path relative(name);
  bool inside = !relative.is_absolute();
  for (const fs::path& part : relative) inside = inside && part != "..";
  const fs::path file = inside ? Locate(name, looked) : fs::path();
  std::unique_ptr<FontFace> face;
  if (!inside) {
    error = "a font path stays inside the content folder";
  } else if (file.empty()) {
    error = "not found (looked in " + looked + ")";
  } else {
    face = FontFace::Load(file, error);
  }
  if (face) {
    _faces.push_back(std::move(face));
    return FaceCount() - 1;
  }
  if (!standIn) {
    Log::Info("font " + std::string(name) + ": " + error + "; letters only it has are not drawn");
    return -1;
  }
  // The fallback must stop here: it is not cached yet, so asking FallbackFace for it would call
  // Load again without end.
  if (name == Fallback) {
    Log::Info("font " + std::string(name) + ": " + error +
              "; texts are not drawn (install Debian's fonts-dejavu-core)");
    return -1;
  }
  Log::Info("font " + std::string(name) + ": " + error + "; using " + std::string(Fallback));
  return FallbackFace();
}

}  // namespace engine
