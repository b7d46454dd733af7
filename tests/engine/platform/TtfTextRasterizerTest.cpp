/*
 * Renders strings with a real font and compares the bitmaps with the measured sizes, then checks
 * the order in which font files are searched. Both tests need a font that the lookup can find on
 * the machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/TtfTextRasterizer.h"

using engine::Bitmap;
using engine::TtfTextRasterizer;

namespace {

// Counts the columns holding at least one pixel more than half opaque; the break keeps a column
// from counting twice.
int CoveredColumns(const Bitmap& img) {
  int n = 0;
  for (int x = 0; x < img.Width(); ++x) {
    for (int y = 0; y < img.Height(); ++y) {
      if (img.At(x, y).a > 128) {
        ++n;
        break;
      }
    }
  }
  return n;
}

// Text comes out white with coverage in alpha, as wide as measured, growing with the text
// and the size.
TEST(TtfTextRasterizerTest, RendersMeasuredWhiteGlyphs) {
  std::string error;
  auto text = TtfTextRasterizer::Open({}, error);
  ASSERT_TRUE(text) << error;
  struct Case {
    const char* utf8;
    int size;
  };
  // Neighbours must differ in width, since each is compared with the one before. "Level 12"
  // appears twice so that only the size changes, and the last text has two- and three-byte UTF-8
  // characters.
  const Case cases[] = {
      {"1", 32}, {"Level 12", 32}, {"Level 12", 64}, {"NO SPACE LEFT", 24}, {"Größe €5", 32}};
  int lastWidth = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    Bitmap img;
    ASSERT_TRUE(text->RenderText(c.utf8, c.size, img, error)) << error;
    const glm::ivec2 m = text->MeasureText(c.utf8, c.size);
    EXPECT_EQ(img.Width(), m.x);
    EXPECT_EQ(img.Height(), m.y);
    EXPECT_GE(img.Height(), c.size);
    EXPECT_GT(CoveredColumns(img), img.Width() / 3);
    // Steps over four bytes a pixel to read the first channel, which must be 255 even where the
    // pixel is transparent.
    for (size_t i = 0; i < img.Pixels().size(); i += 4) ASSERT_EQ(img.Pixels()[i], 255);
    EXPECT_NE(img.Width(), lastWidth);
    lastWidth = img.Width();
  }
  EXPECT_GT(text->LineHeight(64), text->LineHeight(32));
  Bitmap empty;
  EXPECT_TRUE(text->RenderText("", 32, empty, error));
  EXPECT_TRUE(empty.Empty());
}

TEST(TtfTextRasterizerTest, FontIsFoundInContentFirstAndMissingOnesAreNamed) {
  std::string looked;
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-font-test";
  std::filesystem::create_directories(dir / "Fonts");
  // The content folder holds no font yet, so this result is the system's own copy.
  auto system = TtfTextRasterizer::LocateFont(dir, looked);
  ASSERT_TRUE(system) << looked;
  EXPECT_EQ(system->filename(), "DejaVuSans-Bold.ttf");
  std::filesystem::copy_file(*system, dir / "Fonts/DejaVuSans-Bold.ttf",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(*TtfTextRasterizer::LocateFont(dir, looked), dir / "Fonts/DejaVuSans-Bold.ttf");
  std::filesystem::remove(dir / "Fonts/DejaVuSans-Bold.ttf");

  // A font path that is not there is passed over, and the places tried are listed.
  setenv("BOTTLELIFT_FONT", "/nonexistent/font.ttf", 1);
  EXPECT_EQ(TtfTextRasterizer::LocateFont(dir, looked), system);
  // The environment belongs to the whole process, so later tests would see the variable too.
  unsetenv("BOTTLELIFT_FONT");
  EXPECT_NE(looked.find("/nonexistent/font.ttf"), std::string::npos);
}

}  // namespace
