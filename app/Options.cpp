/*
 * Reads the command line into one Options value, in a single pass from left to right, and provides
 * the help text. Options that take a value pull it from argv as the pass goes, and numbers go
 * through one strict parser. Rules that join two options are tested after the pass, so the order
 * in which they were typed does not matter. The first fault ends the work: the error text is set
 * and an empty optional comes back, so no half-filled Options reaches the caller.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>

namespace app {

namespace {
// The whole text must be one number: from_chars skips no leading space and takes no plus sign, and
// p == end refuses a tail, so "12" passes while "12x", "+12" and "" fail. Callers may use out only
// after true. A number outside min..max has already been stored when the answer is false.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  // The order of the tests matters: when from_chars fails it leaves out untouched, and some
  // callers pass it uninitialised, so the range is looked at only once ec says a number was
  // stored.
  return ec == std::errc() && p == end && out >= min && out <= max;
}
}  // namespace

// The text is a string literal, so the caller never frees it. It repeats defaults kept elsewhere:
// 540x960 comes from Options, and the 300 frames of --record-audio and the single frame of
// --screenshot are set at the end of ParseOptions. Change them together.
const char* HelpText() {
  return "Usage: bottlelift [options]\n"
         "\n"
         "  --headless          run without a window, sound or GPU\n"
         "  --frames N          run N frames, then exit\n"
         "  --scene NAME        start with content/Scenes/NAME.json (default Boot: the loading\n"
         "                      screen, then the game; BoardSandbox plays one board alone)\n"
         "  --autoplay          an unattended player taps through the levels (soak runs)\n"
         "  --cheats            allow the debug panel (F1 or ` opens it, as does a press on\n"
         "                      the bottom-left corner)\n"
         "  --kill-at-frame N   testing: end by SIGKILL after frame N (headless), as a crash\n"
         "  --level NAME        start at content/Levels/NAME.json (the game saves it as the\n"
         "                      current level; the BoardSandbox scene plays it without saving)\n"
         "  --data-dir PATH     keep saved progress in PATH (default $XDG_DATA_HOME/bottlelift)\n"
         "  --content PATH      read content from PATH instead of the shipped folder\n"
         "  --seed N            fix the random seed, so a run repeats\n"
         "  --language CODE     show the texts in a shipped language (en, de); without it the\n"
         "                      system locale chooses (LC_ALL, LC_MESSAGES, LANG), else en\n"
         "  --check-content     load every content file, print each fault, exit 1 if any\n"
         "  --author-level IN OUT\n"
         "                      write the level template for the compact level IN to OUT\n"
         "  --solve FILE        prove the compact level FILE winnable at human pace, or not,\n"
         "                      with a winning tap schedule and difficulty figures\n"
         "  --solve-all         the same for every shipped level (levels/, in play order)\n"
         "  --json              print the solver's answers as JSON\n"
         "  --report PATH       with --solve-all, write the level report (levels/REPORT.md)\n"
         "  --generate PARAMS OUT\n"
         "                      write a compact level made from PARAMS and proved winnable\n"
         "  --preview LEVEL OUT write the compact level's board, seen from the play camera, to\n"
         "                      the PNG OUT (drawn offscreen)\n"
         "  --record FILE       write the seed, each frame's step and every input event with\n"
         "                      its frame to FILE when the run ends\n"
         "  --replay FILE       play a recording back exactly, headless or in the window\n"
         "                      (start from a fresh --data-dir, as the recording did)\n"
         "  --window WxH        window size in points (default 540x960)\n"
         "  --screenshot PATH   write the last frame as PNG and exit (after --frames N, default "
         "1)\n"
         "  --record-audio PATH with --headless, write the mixed sound of the run (--frames N,\n"
         "                      default 300: five seconds) to PATH as a 16-bit stereo WAV\n"
         "  --frame-times       print each frame's time (unpaced, two frames in flight at most)\n"
         "                      and the median, and when the first frame was shown\n"
         "  --version           print the version and exit\n"
         "  --help              print this help and exit\n";
}

// An option given twice keeps its last value, so "--frames 5 --frames 9" runs 9 frames. On success
// error is left as the caller passed it.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the argument after the current one and moves the loop past it, because i is captured
    // by reference. What follows is taken as it stands, even if it begins with dashes: "--scene
    // --json" names a scene "--json". Null means argv ran out, with error already set, so the
    // caller only has to return.
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    // Help does not stop the pass, so "--help --bogus" still fails on the unknown option.
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--check-content") {
      o.checkContent = true;
    } else if (arg == "--author-level") {
      const char* in = value("a compact level file and an output file");
      if (!in) return std::nullopt;
      // The second call reads the argument after IN, since the first has already moved i. Its own
      // wording tells the user that only the output file is lacking.
      const char* out = value("an output file after the compact level file");
      if (!out) return std::nullopt;
      o.authorLevelIn = in;
      o.authorLevelOut = out;
    } else if (arg == "--solve") {
      const char* v = value("a compact level file");
      if (!v) return std::nullopt;
      // An empty name would look the same as no --solve at all, because Main takes a non-empty
      // string as the request, and the game would start instead.
      if (!*v) {
        error = "option --solve expects a compact level file, got an empty name";
        return std::nullopt;
      }
      o.solve = v;
    } else if (arg == "--solve-all") {
      o.solveAll = true;
    } else if (arg == "--json") {
      o.json = true;
    } else if (arg == "--report") {
      const char* v = value("a file");
      if (!v) return std::nullopt;
      o.report = v;
    } else if (arg == "--generate") {
      const char* in = value("a parameters file and an output file");
      if (!in) return std::nullopt;
      const char* out = value("an output file after the parameters file");
      if (!out) return std::nullopt;
      o.generateIn = in;
      o.generateOut = out;
    } else if (arg == "--preview") {
      const char* in = value("a compact level file and a PNG path");
      if (!in) return std::nullopt;
      const char* out = value("a PNG path after the compact level file");
      if (!out) return std::nullopt;
      o.previewIn = in;
      o.previewOut = out;
    } else if (arg == "--record" || arg == "--replay") {
      const char* v = value("a file");
      if (!v) return std::nullopt;
      // Run reads an empty path as "not recording" or "not replaying", so an empty name must stop
      // here rather than drop the option in silence.
      if (!*v) {
        error = "option " + arg + " expects a file, got an empty name";
        return std::nullopt;
      }
      (arg == "--record" ? o.record : o.replay) = v;
    } else if (arg == "--frames") {
      const char* v = value("a number of frames");
      long long n;
      if (!v) return std::nullopt;
      // The upper bound fits an int, so the cast below loses nothing. Negative numbers are
      // refused, which leaves -1 to mean that --frames was not given. Zero is accepted here.
      if (!ParseInt(v, 0, 100000000, n)) {
        error = "option --frames expects a whole number from 0, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (arg == "--seed") {
      const char* v = value("a number");
      long long n;
      if (!v) return std::nullopt;
      // Anything above INT64_MAX already fails inside from_chars as out of range. Negative seeds
      // are refused because Run treats them as no seed.
      if (!ParseInt(v, 0, INT64_MAX, n)) {
        error = "option --seed expects a whole number from 0, got '" + std::string(v) + "'";
        return std::nullopt;
      }
      o.seed = n;
    } else if (arg == "--data-dir") {
      const char* v = value("a folder");
      if (!v) return std::nullopt;
      o.dataDir = v;
    } else if (arg == "--content") {
      const char* v = value("a folder");
      if (!v) return std::nullopt;
      o.contentDir = v;
    } else if (arg == "--window") {
      const char* v = value("a size such as 540x960");
      if (!v) return std::nullopt;
      std::string text = v;
      // Splits at the first x: "540x960" gives "540" and "960", while "540x960x2" leaves "960x2"
      // for the height, which ParseInt refuses.
      auto x = text.find('x');
      long long w = 0, h = 0;
      // The npos test must come first, since npos + 1 wraps to 0 and the height would then be read
      // from the whole text.
      if (x == std::string::npos || !ParseInt(text.substr(0, x).c_str(), 64, 16384, w) ||
          !ParseInt(text.substr(x + 1).c_str(), 64, 16384, h)) {
        error = "option --window expects WIDTHxHEIGHT, each 64..16384, got '" + text + "'";
        return std::nullopt;
      }
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (arg == "--screenshot") {
      const char* v = value("a PNG path");
      if (!v) return std::nullopt;
      if (!*v) {
        error = "option --screenshot expects a PNG path, got an empty one";
        return std::nullopt;
      }
      o.screenshot = v;
    } else if (arg == "--record-audio") {
      const char* v = value("a WAV path");
      if (!v) return std::nullopt;
      if (!*v) {
        error = "option --record-audio expects a WAV path, got an empty one";
        return std::nullopt;
      }
      o.recordAudio = v;
    } else if (arg == "--frame-times") {
      o.frameTimes = true;
    } else if (arg == "--level") {
      const char* v = value("a level name");
      if (!v) return std::nullopt;
      if (!*v) {
        error = "option --level expects a level name, got an empty one";
        return std::nullopt;
      }
      o.level = v;
    } else if (arg == "--language") {
      const char* v = value("a language code such as en or de");
      if (!v) return std::nullopt;
      if (!*v) {
        error = "option --language expects a language code such as en or de, got an empty one";
        return std::nullopt;
      }
      o.language = v;
    } else if (arg == "--autoplay") {
      o.autoplay = true;
    } else if (arg == "--cheats") {
      o.cheats = true;
    } else if (arg == "--kill-at-frame") {
      const char* v = value("a frame number");
      if (!v) return std::nullopt;
      long long n = 0;
      // The limit, 1073741824, still fits an int, so the cast below keeps the value.
      if (!ParseInt(v, 0, 1LL << 30, n)) {
        error = "option --kill-at-frame expects a frame number 0..2^30";
        return std::nullopt;
      }
      o.killAtFrame = static_cast<int>(n);
    } else if (arg == "--scene") {
      const char* v = value("a scene name");
      if (!v) return std::nullopt;
      if (!*v) {
        error = "option --scene expects a scene name, got an empty one";
        return std::nullopt;
      }
      o.scene = v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  // Only the windowless loop in Run looks at killAtFrame, so with a window the option would do
  // nothing. Its default of -1 means it was not asked for.
  if (o.killAtFrame >= 0 && !o.headless) {
    error = "option --kill-at-frame needs --headless";
    return std::nullopt;
  }
  if (!o.screenshot.empty() && o.headless) {
    error = "option --screenshot needs a window; drop --headless";
    return std::nullopt;
  }
  if (o.frameTimes && o.headless) {
    error = "option --frame-times needs a window; drop --headless";
    return std::nullopt;
  }
  if (!o.record.empty() && !o.replay.empty()) {
    error = "options --record and --replay exclude each other";
    return std::nullopt;
  }
  if (!o.report.empty() && !o.solveAll) {
    error = "option --report needs --solve-all";
    return std::nullopt;
  }
  if (!o.recordAudio.empty() && !o.headless) {
    error = "option --record-audio needs --headless (it mixes on the frames' clock)";
    return std::nullopt;
  }
  // Sound recording needs a finite count, as Run sizes the sound buffer from it. At 60 frames a
  // second, 300 frames make five seconds.
  if (!o.recordAudio.empty() && o.frames < 0) o.frames = 300;
  // The default goes in before the zero test below, so a plain --screenshot gets one frame and
  // only an explicit --frames 0 is refused, as it has no last frame to write.
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  if (!o.screenshot.empty() && o.frames == 0) {
    error = "option --screenshot needs at least one frame (--frames 1 or more)";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
