#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL2_ttf from DejaVu Sans Bold. The font file is not shipped in the
// repository: it is the one Debian's fonts-dejavu-core installs, unless
// $BOTTLELIFT_FONT or content/Fonts/DejaVuSans-Bold.ttf names another.
class TtfTextRasterizer final : public TextRasterizer {
 public:
  // Null (with a message saying where it looked and what to install) when there is no font.
  static std::unique_ptr<TtfTextRasterizer> Open(const std::filesystem::path& contentRoot,
                                                 std::string& error);
  static std::optional<std::filesystem::path> LocateFont(const std::filesystem::path& contentRoot,
                                                         std::string& lookedIn);
  ~TtfTextRasterizer() override;

  bool RenderText(std::string_view utf8, int pixelSize, Bitmap& out, std::string& error) override;
  glm::ivec2 MeasureText(std::string_view utf8, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  const std::filesystem::path& FontFile() const { return _file; }

 private:
  explicit TtfTextRasterizer(std::filesystem::path file) : _file(std::move(file)) {}
  TTF_Font* FontAt(int pixelSize);

  std::filesystem::path _file;
  std::map<int, TTF_Font*> _fonts;  // by pixel size
  std::string _scratch;
};

}  // namespace engine
