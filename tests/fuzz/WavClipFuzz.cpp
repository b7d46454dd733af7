// A WAV file, as its bytes, through the audio clip loader and decoder.
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/AssetStore.h"
#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

// Writes the fuzz input to a WAV file in a temp directory of this process, loads it through an
// asset entry added by hand, and reads the clip's sample count and samples if the load gives one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](std::string_view) {}), true);
  (void)quiet;
  static const fs::path root = [] {
    fs::path dir = fs::temp_directory_path() / ("bottlelift-wav-fuzz-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
  }();
  {
    // The inner scope closes and flushes the stream before the clip is loaded, and trunc drops
    // what a longer earlier input left in the file.
    std::ofstream out(root / "Input.wav", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::AssetStore assets(root);
  assets.AddSource(
      "Input", {{"type", "AudioClip"}, {"fields", {{"_name", "Input"}, {"_file", "Input.wav"}}}});
  if (auto clip = assets.Load<engine::AudioClip>("Input")) {
    (void)clip->SampleCount();
    (void)clip->Samples().size();
  }
  return 0;
}
