#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FontFace.h"

namespace engine {

// Fonts by content path ("Fonts/Mplus1-Black"): the file of that name (.otf or .ttf) in the
// content folder, else in the folders Debian's font packages install to. A font that
// cannot be found or read is said once and stands in for by DejaVu Sans Bold; without
// that one too, there is no text. Faces are read when first asked for, so a script's
// faces are read only once a text in it is shown.
class FontLibrary {
 public:
  static constexpr std::string_view Fallback = "Fonts/DejaVuSans-Bold";
  static std::vector<std::filesystem::path> SystemFolders();
  // The faces tried in turn for a letter a label's font lacks: one per script the game's
  // own faces leave out (M+ 1 has Latin, kana and kanji; DejaVu Sans Bold, also the
  // stand-in, brings Cyrillic; NanumSquareRound ExtraBold Hangul, its weight nearest M+ 1
  // Black's and Bold's).
  static const std::vector<std::string_view>& ScriptFaces();

  explicit FontLibrary(std::filesystem::path contentRoot,
                       std::vector<std::filesystem::path> folders = SystemFolders());

  // The face for a font name (loaded on first use), or -1 when there is none.
  int Find(std::string_view name);
  int FallbackFace() { return Find(Fallback); }
  // Like Find, but a font that is not there is said once and gives -1, with no stand-in.
  int FindOptional(std::string_view name);
  const FontFace& Face(int id) const { return *_faces[id]; }
  int FaceCount() const { return static_cast<int>(_faces.size()); }

  // The first existing file for the name; `lookedIn` lists every place tried.
  std::filesystem::path Locate(std::string_view name, std::string& lookedIn) const;

 private:
  int Load(std::string_view name, bool standIn);

  std::filesystem::path _contentRoot;
  std::vector<std::filesystem::path> _folders;
  std::map<std::string, int, std::less<>> _byName, _optional;
  std::vector<std::unique_ptr<FontFace>> _faces;
};

}  // namespace engine
