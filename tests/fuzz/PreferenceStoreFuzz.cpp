// Bytes written as the saved-progress database, then opened, read and written as the game
// does. A broken file must be set aside and play go on.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  static const fs::path dir =
      fs::temp_directory_path() / ("bottlelift-prefs-fuzz-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.sqlite";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::SqlitePreferenceStore store(file);
    const int before = store.GetInt("Level", -1);
    (void)store.HasKey("Coins");
    store.SetInt("Level", before + 1);
    store.SetInt("Coins", 5);
    (void)store.GetInt("Level");
    store.DeleteKey("Coins");
    (void)store.HasKey("Coins");
  }
  {
    // Opened again, as the next run would.
    engine::SqlitePreferenceStore again(file);
    (void)again.GetInt("Level");
  }
  return 0;
}
