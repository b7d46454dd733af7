#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "app/Options.h"
#include "engine/audio/AudioOutputFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/haptics/HapticsBackendFactory.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/l10n/Localization.h"
#include "engine/platform/DesktopHost.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/settings/SettingsFacade.h"
#include "tools/AutoPlayer.h"
#include "tools/BoardSandbox.h"
#include "tools/ContentCheck.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelAuthoringError.h"

namespace {

int CheckContent(const app::Options& o) {
  engine::Log::SetSink([](std::string_view) {});  // the faults are printed once, below
  engine::AssetStore assets(o.contentDir.empty() ? engine::AssetStore::DefaultRoot()
                                                 : std::filesystem::path(o.contentDir));
  auto errors = tools::CheckContent(assets);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  std::printf("%zu content fault(s) in %s\n", errors.size(), assets.Root().c_str());
  return errors.empty() ? 0 : 1;
}

int AuthorLevel(const app::Options& o) {
  engine::Log::SetSink([](std::string_view) {});  // faults come back as the error below
  engine::AssetStore assets(o.contentDir.empty() ? engine::AssetStore::DefaultRoot()
                                                 : std::filesystem::path(o.contentDir));
  try {
    tools::LevelAuthoring::AuthorFile(o.authorLevelIn, o.authorLevelOut,
                                      tools::LevelCatalog::FromContent(assets));
  } catch (const tools::LevelAuthoringError& e) {
    std::fprintf(stderr, "bottlelift: %s\n", e.what());
    return 1;
  }
  std::printf("wrote %s\n", o.authorLevelOut.c_str());
  return 0;
}

// Faults were logged as they came; the summary says why the run fails.
int ContentFaults(const engine::AssetStore& assets, const char* what) {
  std::fprintf(stderr, "bottlelift: %s: %zu content fault(s) in %s; run --check-content\n", what,
               assets.Errors().size(), assets.Root().c_str());
  return 1;
}

// The boot scene shows the loading screen and brings in the game.
constexpr const char* kDefaultScene = "Boot";

int Run(const app::Options& o, std::chrono::steady_clock::time_point started) {
  engine::AssetStore assets(o.contentDir.empty() ? engine::AssetStore::DefaultRoot()
                                                 : std::filesystem::path(o.contentDir));
  // The window comes first and goes last: SDL must outlive the world's sound device.
  std::unique_ptr<engine::DesktopHost> window;
  if (!o.headless) {
    engine::DesktopHostOptions host;
    host.width = o.windowWidth;
    host.height = o.windowHeight;
    host.frames = o.frames;
    host.screenshot = o.screenshot;
    host.frameTimes = o.frameTimes;
    host.started = started;
    host.dataFolder = engine::SqlitePreferenceStore::DataDir(o.dataDir);
    host.contentRoot = assets.Root();
    std::string error;
    window = engine::DesktopHost::Open(host, error);
    if (!window) {
      std::fprintf(stderr, "bottlelift: %s\n", error.c_str());
      return 1;
    }
  }
  const auto prefsPath = engine::SqlitePreferenceStore::DefaultPath(o.dataDir);
  engine::SqlitePreferenceStore prefs(prefsPath);
  engine::Localization localization(assets);
  engine::WorldServices services;
  // A recording follows the frames, not the machine: N frames make N/60 s of sound.
  engine::ManualClock recordingClock;
  const bool recording = !o.recordAudio.empty();
  if (recording) services.clock = &recordingClock;
  services.assets = &assets;
  services.prefs = &prefs;
  services.localization = &localization;
  engine::World world(services);
  // The settings root is class-level; it loads from this run's content on first use and
  // lets go of the store when the run ends.
  game::SettingsFacade::SetAssetStore(&assets);
  struct ReleaseSettings {
    ~ReleaseSettings() { game::SettingsFacade::SetAssetStore(nullptr); }
  } releaseSettings;
  // Play reaches the settings root everywhere; without a sound one there is no game.
  if (!game::SettingsFacade::LoadFacade() || !assets.Errors().empty()) {
    return ContentFaults(assets, "the settings root cannot be used");
  }
  if (o.seed >= 0) world.GetRandom().SetSeed(static_cast<uint64_t>(o.seed));
  world.GetApplication().SetOrientation(engine::ScreenOrientation::Portrait);
  engine::NullRenderBackend nullBackend;
  world.System<engine::RenderSystem>().SetBackend(&nullBackend);
  engine::NullAudioOutput* recorder = nullptr;
  constexpr float kStep = 1.0f / 60.0f;
  if (recording) {
    auto output = std::make_unique<engine::NullAudioOutput>();
    output->KeepMixed(static_cast<size_t>(o.frames) * engine::AudioClip::SampleRate / 60 + 1024);
    recorder = output.get();
    world.System<engine::AudioSystem>().SetOutput(std::move(output));
  } else {
    world.System<engine::AudioSystem>().SetOutput(
        engine::CreateAudioOutputInBackground(o.headless));
  }
  world.System<engine::HapticsSystem>().SetBackend(engine::CreateHapticsBackend(o.headless));

  const std::string scene = o.scene.empty() ? kDefaultScene : o.scene;
  if (!o.level.empty()) {
    const std::string level = "Levels/" + o.level;
    if (!assets.Exists(level)) {
      std::fprintf(stderr, "bottlelift: --level: no level template %s\n",
                   assets.FileName(level).c_str());
      return 1;
    }
    // The game starts there once its scene is in; the sandbox plays it alone.
    game::GameManager::SetStartLevelOverride(level);
  }
  if (!world.Scenes().LoadScene(scene)) {
    std::fprintf(stderr, "bottlelift: cannot start scene '%s'\n", scene.c_str());
    return 1;
  }
  if (!o.level.empty()) {
    if (auto* sandbox = world.FindObjectOfType<tools::BoardSandbox>()) {
      sandbox->SetLevel("Levels/" + o.level);
    } else if (scene != "Boot" && !world.FindObjectOfType<game::GameManager>(true)) {
      std::fprintf(stderr,
                   "bottlelift: --level needs the game, its boot or the BoardSandbox scene\n");
      return 1;
    }
  }
  if (o.autoplay) {
    engine::Object* autoplay = world.CreateObject("Autoplay");
    world.DontDestroyOnLoad(autoplay);
    autoplay->AddComponent<tools::AutoPlayer>();
  }
  if (window) {
    std::string error;
    int code = window->Run(world, error);
    if (code != 0) std::fprintf(stderr, "bottlelift: %s\n", error.c_str());
    if (!assets.Errors().empty()) return ContentFaults(assets, "content faults met while playing");
    return code;
  }
  for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
    recordingClock.Advance(kStep);
    world.Step(kStep);
    // Nothing may be flushed or closed on the way out: this is how a crash looks to us.
    if (frame == o.killAtFrame) raise(SIGKILL);
    if (world.GetApplication().QuitRequested()) break;
  }
  if (recorder) {
    const std::string error =
        engine::WavFile::Write(o.recordAudio, recorder->Mixed(), engine::SoftwareMixer::Channels,
                               engine::AudioClip::SampleRate);
    if (!error.empty()) {
      std::fprintf(stderr, "bottlelift: --record-audio: %s\n", error.c_str());
      return 1;
    }
    std::printf("recorded %.2f s of sound to %s\n",
                static_cast<double>(recorder->Mixed().size() / engine::SoftwareMixer::Channels) /
                    engine::AudioClip::SampleRate,
                o.recordAudio.c_str());
  }
  if (!assets.Errors().empty()) return ContentFaults(assets, "content faults met while playing");
  return 0;
}

int Main(int argc, char** argv, std::chrono::steady_clock::time_point started) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "bottlelift: %s\nTry 'bottlelift --help'.\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::HelpText(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("bottlelift %s\n", BOTTLELIFT_VERSION);
    return 0;
  }
  if (options->checkContent) return CheckContent(*options);
  if (!options->authorLevelIn.empty()) return AuthorLevel(*options);
  return Run(*options, started);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  // Content and the host report their faults; anything that still escapes is a fault too,
  // said plainly instead of an abort.
  try {
    return Main(argc, argv, started);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bottlelift: stopped by an unexpected fault: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "bottlelift: stopped by an unexpected fault of unknown kind\n");
  }
  return 3;
}
