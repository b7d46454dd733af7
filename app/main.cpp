#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/Options.h"
#include "engine/audio/AudioOutputFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/data/AssetStore.h"
#include "engine/haptics/HapticsBackendFactory.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/l10n/Localization.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebProbe.h"
#include "app/web/WebWakeLock.h"
#include "engine/platform/web/WebHost.h"
#include "engine/platform/web/WebStorage.h"
#else
#include "app/KillAfterWrites.h"
#include "engine/platform/DesktopHost.h"
#endif
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "game/data/DebugSwitches.h"
#include "game/data/SettingsFacade.h"
#include "game/flow/GameManager.h"
#include "tools/AutoPlayer.h"
#include "tools/BoardSandbox.h"
#include "tools/InputRecording.h"
#include "tools/LevelAuthoringError.h"
#include "tools/cli/AuthorLevelCommand.h"
#include "tools/cli/CheckContentCommand.h"
#include "tools/cli/GenerateCommand.h"
#include "tools/cli/PlanCommand.h"
#include "tools/cli/PreviewCommand.h"
#include "tools/cli/SolveCommand.h"
#include "tools/cli/ToolContent.h"

namespace {

// The boot scene shows the loading screen and brings in the game.
constexpr const char* kDefaultScene = "Boot";

// The content path a preview's level is served from, in memory only.
constexpr const char* kPreviewLevel = "Preview Level";

#ifdef __EMSCRIPTEN__
// The page's frame loop never returns to us: everything Run keeps on its stack must stay
// there. Unwinding out of a call made from a frame with clean-ups gives that stack back
// and the frames after overwrite the world, so Run and Main live in main's own frame.
#define BOTTLELIFT_HOST_FRAME __attribute__((always_inline)) inline
#else
#define BOTTLELIFT_HOST_FRAME
#endif

// `previewLevel` makes the run a preview of that level: it plays nothing for the player, so
// it keeps its progress in memory and leaves the saved one alone.
BOTTLELIFT_HOST_FRAME int Run(app::Options o, std::chrono::steady_clock::time_point started,
                              const nlohmann::json* previewLevel = nullptr) {
  // A replay starts where its recording did and runs as many frames.
  tools::InputRecording replay, record;
  bool recordFullNoted = false;
  if (!o.replay.empty()) {
    try {
      replay = tools::InputRecording::Load(o.replay);
    } catch (const tools::LevelAuthoringError& e) {
      std::fprintf(stderr, "bottlelift: --replay: %s\n", e.what());
      return 1;
    }
    o.seed = static_cast<long long>(replay.seed & 0x7fffffffffffffffULL);
    o.scene = replay.scene;
    o.level = replay.level;
    o.frames = static_cast<int>(replay.steps.size());
  }
  if (!o.record.empty()) {
    if (o.seed < 0) o.seed = static_cast<long long>(std::random_device{}() & 0x7fffffff);
    record.seed = static_cast<unsigned long long>(o.seed);
    record.scene = o.scene;
    record.level = o.level;
  }
  engine::AssetStore assets(tools::cli::ToolContent::Root(o.contentDir));
  engine::Localization localization(assets);
  if (std::string error; !localization.ChooseLanguage(o.language, error)) {
    std::fprintf(stderr, "bottlelift: --language: %s\n", error.c_str());
    return 2;
  }
  if (previewLevel) assets.AddSource(std::string("Levels/") + kPreviewLevel, *previewLevel);
  std::function<void(int, float&)> frameHook;
#ifdef __EMSCRIPTEN__
  // The page is the host: its canvas, its local storage, the browser's frame callback.
  engine::WebHostOptions host;
  host.contentRoot = assets.Root();
  std::string hostError;
  auto window = engine::WebHost::Open(host, hostError);
  if (!window) {
    std::fprintf(stderr, "bottlelift: %s\n", hostError.c_str());
    return 1;
  }
  auto webPrefs = engine::CreateWebPreferenceStore("bottlelift.prefs");
  engine::PreferenceStore& prefs = *webPrefs;
#else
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
    host.ignoreInput = !o.replay.empty();
    host.beforeStep = [&frameHook](int frame, float& dt) {
      if (frameHook) frameHook(frame, dt);
    };
    std::string error;
    window = engine::DesktopHost::Open(host, error);
    if (!window) {
      std::fprintf(stderr, "bottlelift: %s\n", error.c_str());
      return 1;
    }
  }
  std::unique_ptr<engine::PreferenceStore> savedPrefs;
  if (previewLevel) {
    savedPrefs = std::make_unique<engine::MemoryPreferenceStore>();
  } else {
    savedPrefs = std::make_unique<engine::SqlitePreferenceStore>(
        engine::SqlitePreferenceStore::DefaultPath(o.dataDir));
  }
  app::KillAfterWrites killing(*savedPrefs, o.killAtWrite);
  engine::PreferenceStore& prefs =
      o.killAtWrite > 0 ? static_cast<engine::PreferenceStore&>(killing) : *savedPrefs;
#endif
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
    return tools::cli::ToolContent::ReportFaults(assets, "the settings root cannot be used");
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
  game::DebugSwitches::SetEnabledFromCommandLine(o.cheats);
  if (o.cheats) {
    std::printf(
        "bottlelift: debug panel allowed: F1 or ` opens it, as does the bottom-left corner\n");
  }
  if (!o.level.empty()) {
    const std::string level = "Levels/" + o.level;
    if (!previewLevel && !assets.Exists(level)) {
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
  // Recording sees each event as its frame latches it; replaying queues it for that frame.
  int currentFrame = 0;
  size_t nextEvent = 0;
  if (!o.record.empty()) {
    world.GetInput().SetObserver(
        [&](const engine::InputEvent& e) { record.AddEvent(currentFrame, e); });
  }
  frameHook = [&](int frame, float& dt) {
    currentFrame = frame;
    auto& screen = world.System<engine::Screen>();
    if (!o.record.empty()) {
      if (frame == 0) {
        record.screenWidth = screen.Width();
        record.screenHeight = screen.Height();
        record.pixelScale = screen.PixelScale();
      }
      record.AddStep(dt);
      if (record.Full() && !recordFullNoted) {
        recordFullNoted = true;
        std::fprintf(stderr,
                     "bottlelift: --record: the recording stops at frame %zu, the most a "
                     "replay reads\n",
                     record.steps.size());
      }
    }
    if (!o.replay.empty() && static_cast<size_t>(frame) < replay.steps.size()) {
      dt = replay.steps[static_cast<size_t>(frame)];
      screen.SetSize(replay.screenWidth, replay.screenHeight, replay.pixelScale);
      for (; nextEvent < replay.events.size() && replay.events[nextEvent].frame == frame;
           ++nextEvent)
        world.GetInput().Queue(replay.events[nextEvent].event);
    }
  };
  // The recording is saved however the run ends, a fault included; one that cannot be
  // saved fails the run.
  const std::function<int(int)> finish = [&](int code) {
    if (!o.record.empty()) {
      try {
        record.Save(o.record);
        std::printf("recorded %zu frames, %zu input events in %s\n", record.steps.size(),
                    record.events.size(), o.record.c_str());
      } catch (const tools::LevelAuthoringError& e) {
        std::fprintf(stderr, "bottlelift: --record: %s\n", e.what());
        if (code == 0) code = 1;
      }
    }
    if (!o.record.empty() || !o.replay.empty())
      std::printf("end state: %s\n", tools::InputRecording::EndState(world).c_str());
    return code;
  };
  // A run stopped by a fault still leaves its recording: that is the bug report.
  struct SaveOnFault {
    const std::function<int(int)>& finish;
    ~SaveOnFault() {
      if (std::uncaught_exceptions() > 0) finish(3);
    }
  } saveOnFault{finish};
  if (o.autoplay) {
    engine::Object* autoplay = world.CreateObject("Autoplay");
    world.DontDestroyOnLoad(autoplay);
    autoplay->AddComponent<tools::AutoPlayer>();
  }
#ifdef __EMSCRIPTEN__
  app::InstallWebProbe(world);
  app::InstallWebWakeLock();
#endif
  int code = 0;
  if (window) {
    std::string error;
    code = window->Run(world, error);
    if (code != 0) std::fprintf(stderr, "bottlelift: %s\n", error.c_str());
  } else {
    for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
      float dt = kStep;
      frameHook(frame, dt);
      recordingClock.Advance(dt);
      world.Step(dt);
      // Nothing may be flushed or closed on the way out: this is how a crash looks to us.
      if (frame == o.killAtFrame) raise(SIGKILL);
      if (world.GetApplication().QuitRequested()) break;
    }
  }
  if (recorder) {
    const std::string error =
        engine::WavFile::Write(o.recordAudio, recorder->Mixed(), engine::SoftwareMixer::Channels,
                               engine::AudioClip::SampleRate);
    if (!error.empty()) {
      std::fprintf(stderr, "bottlelift: --record-audio: %s\n", error.c_str());
      code = 1;
    } else {
      std::printf("recorded %.2f s of sound to %s\n",
                  static_cast<double>(recorder->Mixed().size() / engine::SoftwareMixer::Channels) /
                      engine::AudioClip::SampleRate,
                  o.recordAudio.c_str());
    }
  }
  if (!assets.Errors().empty()) {
    const int faults =
        tools::cli::ToolContent::ReportFaults(assets, "content faults met while playing");
    if (code == 0) code = faults;
  }
  return finish(code);
}

// The level's board in the board sandbox, drawn offscreen from the play camera once the
// camera has settled there.
int Preview(app::Options o, std::chrono::steady_clock::time_point started) {
  const auto level = tools::cli::PreviewCommand::AuthorLevel(o.contentDir, o.previewIn);
  if (!level) return 1;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  o.scene = "BoardSandbox";
  o.level = kPreviewLevel;
  o.screenshot = o.previewOut;
  o.frames = 90;
  o.headless = false;
  return Run(o, started, &*level);
}

BOTTLELIFT_HOST_FRAME int Main(int argc, char** argv,
                               std::chrono::steady_clock::time_point started) {
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "bottlelift: %s\nTry 'bottlelift --help'.\n", error.c_str());
    return 2;
  }
  const app::Options& o = *options;
  if (o.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("bottlelift %s\n", BOTTLELIFT_VERSION);
    return 0;
  }
  if (o.checkContent) return tools::cli::CheckContentCommand::Run(o.contentDir);
  if (!o.authorLevelIn.empty()) {
    return tools::cli::AuthorLevelCommand::Run(o.contentDir, o.authorLevelIn, o.authorLevelOut);
  }
  if (!o.solve.empty() || o.solveAll) {
    return tools::cli::SolveCommand::Run({o.contentDir, o.solve, o.solveAll, o.json, o.report,
                                          o.chart, o.solveStates, o.solveSeconds});
  }
  if (!o.generateIn.empty()) {
    return tools::cli::GenerateCommand::Run(o.contentDir, o.generateIn, o.generateOut);
  }
  if (!o.plan.empty()) return tools::cli::PlanCommand::Run(o.contentDir, o.plan, o.level);
  if (!o.previewIn.empty()) return Preview(o, started);
  return Run(o, started);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
#ifndef __EMSCRIPTEN__
  // Past a file-size limit a write fails and is reported with its path, instead of the
  // signal ending the run with nothing said.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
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
