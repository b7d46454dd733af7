/*
 * Checks that a write through engine::OutputFile either puts the whole content under the asked
 * name or reports a fault and leaves the folder as it was. Tests work in a folder of their own
 * from Scratch, then compare file contents and sorted folder listings with what they expect.
 * Failures come from unusual targets on disk or from a lowered file size limit, and bitmap and WAV
 * saving must show the same behaviour as a plain write.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/data/OutputFile.h"
#include "engine/render/Bitmap.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart. Clearing the folder first also
// removes what an earlier test left when a failed ASSERT returned before its own clean-up.
fs::path Scratch() {
  const fs::path dir =
      fs::temp_directory_path() / ("bottlelift-output-file-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened reads as no bytes, so this
// alone cannot tell a missing file from one of zero length.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  // Lists direct entries only, links under their own names. The iterator gives no fixed order,
  // hence the sort: expected lists must be in sorted order too.
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Files larger than `bytes` cannot be written while it lives; the signal that would end the
// process is ignored, so the write itself fails, as it does for the game.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal is ignored before the limit drops, so no write can meet the limit while the
    // signal would still end the process. The destructor undoes the two in reverse order for the
    // same reason.
    _signal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limit = _old;
    // Only the soft limit changes. An unprivileged process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit. The limit holds for the whole process, so
    // keep the object's scope short.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _signal);
  }

 private:
  rlimit _old{};
  void (*_signal)(int) = nullptr;
};

TEST(OutputFileTest, AWriteLandsWholeUnderItsName) {
  const fs::path dir = Scratch();
  const std::string big(300000, 'x');
  EXPECT_EQ(engine::OutputFile::Write(dir / "new.txt", "first"), "");
  EXPECT_EQ(Contents(dir / "new.txt"), "first");
  EXPECT_EQ(engine::OutputFile::Write(dir / "new.txt", big), "");
  EXPECT_EQ(Contents(dir / "new.txt"), big) << "an older file is replaced";
  EXPECT_EQ(engine::OutputFile::Write(dir / "empty.txt", ""), "");
  // Contents would look the same for a missing file, so existence and size are checked directly.
  EXPECT_TRUE(fs::is_regular_file(dir / "empty.txt"));
  EXPECT_EQ(fs::file_size(dir / "empty.txt"), 0u);
  // A link is written through: the file it names changes, the link stays.
  std::ofstream(dir / "real.txt") << "old";
  fs::create_symlink(dir / "real.txt", dir / "link.txt");
  EXPECT_EQ(engine::OutputFile::Write(dir / "link.txt", "through"), "");
  // Fails if a writer renames its finished file over the link itself, which would turn the link
  // into a plain file and leave real.txt old.
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Contents(dir / "real.txt"), "through");
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"empty.txt", "link.txt", "new.txt", "real.txt"}))
      << "no temporary left behind";
  fs::remove_all(dir);
}

// Each way a write can fail says the path and why, keeps what was there and leaves no
// temporary file.
TEST(OutputFileTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
  const fs::path dir = Scratch();
  std::ofstream(dir / "old.txt") << "old";
  std::ofstream(dir / "plain") << "a file, not a folder";
  fs::create_directories(dir / "folder");
  // Opening a FIFO for writing normally blocks until a reader appears, so a writer that opened it
  // without looking at its type would hang here.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  // Taken after all the fixtures exist; each case must leave exactly this listing.
  const std::vector<std::string> before = Names(dir);
  const std::string big(64 * 1024, 'y');
  struct Case {
    const char* name;
    fs::path path;
    std::string says;
    std::function<std::string()> write;  // empty: the helper writes `big` to `path`
  };
  const Case cases[] = {
      {"missing folder",
       dir / "none" / "deeper" / "out.txt",
       "no folder " + (dir / "none" / "deeper").string(),
       {}},
      {"parent is a file", dir / "plain" / "out.txt", "plain is not a folder", {}},
      {"target is a folder", dir / "folder", "is a folder", {}},
      {"target is a FIFO", dir / "fifo", "exists and is not a regular file", {}},
      {"link to nowhere", dir / "dangling", "the link leads nowhere", {}},
      {"file size limit", dir / "old.txt", "File too large",
       [&] {
         // The limit ends when the lambda returns, so the checks in the loop run without it. The
         // 65536 bytes of `big` cannot fit in 4096, and the write fails with EFBIG, the error
         // behind "File too large".
         FileSizeLimit limit(4096);
         return engine::OutputFile::Write(dir / "old.txt", big);
       }},
      {"PNG past the limit", dir / "old.txt", "File too large",
       [&] {
         engine::Bitmap noise;
         // The products wrap at 256 to make an uneven picture, for example y = 9 gives 279, stored
         // as 23. A flat picture could compress to less than 4096 bytes and then the save would
         // succeed.
         noise.Resize(256, 256);
         for (int y = 0; y < 256; ++y)
           for (int x = 0; x < 256; ++x)
             noise.Set(x, y,
                       {static_cast<uint8_t>(x * 7 + y * 13), static_cast<uint8_t>(x * y),
                        static_cast<uint8_t>(y * 31), 255});
         FileSizeLimit limit(4096);
         std::string error;
         EXPECT_FALSE(noise.SavePng(dir / "old.txt", error));
         return error;
       }},
      {"WAV past the limit", dir / "old.txt", "File too large",
       [&] {
         const std::vector<float> samples(48000, 0.25f);
         // Even at one byte a sample, 48000 samples go far past 4096 bytes.
         FileSizeLimit limit(4096);
         return engine::WavFile::Write(dir / "old.txt", samples, 2, 48000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fault = c.write ? c.write() : engine::OutputFile::Write(c.path, big);
    EXPECT_NE(fault.find(c.path.string() + ": cannot be written: "), std::string::npos) << fault;
    EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
    // Checked for each case, including those aimed at another path; for the three size limit cases
    // it is the target itself that must survive.
    EXPECT_EQ(Contents(dir / "old.txt"), "old");
    EXPECT_EQ(Names(dir), before);
    EXPECT_FALSE(fs::exists(dir / "none")) << "no folder is made";
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
  }
  fs::remove_all(dir);
}

}  // namespace
