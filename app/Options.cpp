/*
 * Turns the command line into an Options value and builds the help text, both from the option
 * table. ParseOptions looks up each argument, collects the words it takes and has Apply store them
 * through the entry's target. Once all arguments are read, it checks which options go together,
 * then the folders of the outputs, and last fills in a default frame count. The first refusal ends
 * the parse with one message in `error` and no Options, so a caller gets either a complete set or
 * none.
 */
#include "app/Options.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <utility>

#include "app/OptionTable.h"
#include "engine/data/OutputFile.h"

namespace app {

namespace {

// The whole text must be the number: "12x", "" and " 5" all fail, as std::from_chars skips no
// spaces and p must reach the end. A number too big for long long comes back as an error code, not
// wrapped. `out` may already hold a value outside min..max when this returns false, so callers use
// it only on true.
bool ParseInt(const char* text, long long min, long long max, long long& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= min && out <= max;
}

// Merges several lambdas into one visitor, so std::visit picks the one for the target's type; a
// new kind of target without its lambda in Apply fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// The browser build's clang does not deduce an aggregate's arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Stores the option's words in `o`; false, with `error` set, when a word is refused.
bool Apply(const OptionEntry& entry, const char* const* values, Options& o, std::string& error) {
  const std::string option = std::string("option ") + entry.name;
  return std::visit(
      Overloaded{
          [&](const Switch& s) {
            o.*s.field = true;
            return true;
          },
          [&](const Word& w) {
            if (w.emptyIs && !*values[0]) {
              error = option + " expects " + entry.words[0].needs + ", got an empty " + w.emptyIs;
              return false;
            }
            o.*w.field = values[0];
            return true;
          },
          [&](const WordPair& p) {
            o.*p.first = values[0];
            o.*p.second = values[1];
            return true;
          },
          [&](const WholeNumber& n) {
            long long value = 0;
            if (!ParseInt(values[0], n.min, n.max, value)) {
              error = option + " expects " + n.expects + ", got '" + values[0] + "'";
              return false;
            }
            n.store(o, value);
            return true;
          },
          [&](const WindowSize&) {
            const std::string text = values[0];
            const auto x = text.find('x');
            long long w = 0, h = 0;
            // For "540x960" x is 3, giving "540" and "960"; "540x960x2" fails because "960x2" is
            // not a whole number. The npos test comes first, and the fields are set only after
            // both halves pass.
            if (x == std::string::npos || !ParseInt(text.substr(0, x).c_str(), 64, 16384, w) ||
                !ParseInt(text.substr(x + 1).c_str(), 64, 16384, h)) {
              error = option + " expects WIDTHxHEIGHT, each 64..16384, got '" + text + "'";
              return false;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
            return true;
          },
      },
      entry.target);
}

const OptionEntry* Find(const std::string& arg) {
  for (const OptionEntry& entry : OptionTable()) {
    if (arg == entry.name || (entry.alias && arg == entry.alias)) return &entry;
  }
  return nullptr;
}

// What one option allows only with or without another, or nothing when all agree.
std::string CombinationFault(const Options& o) {
  if (o.killAtFrame >= 0 && !o.headless) return "option --kill-at-frame needs --headless";
  if (o.killAtWrite >= 0 && !o.headless) return "option --kill-at-write needs --headless";
  if (!o.screenshot.empty() && o.headless)
    return "option --screenshot needs a window; drop --headless";
  if (o.frameTimes && o.headless) return "option --frame-times needs a window; drop --headless";
  if (!o.record.empty() && !o.replay.empty())
    return "options --record and --replay exclude each other";
  if (!o.report.empty() && !o.solveAll) return "option --report needs --solve-all";
  if (!o.chart.empty() && !o.solveAll) return "option --chart needs --solve-all";
  const bool solving = !o.solve.empty() || o.solveAll;
  if ((o.solveStates > 0 || o.solveSeconds > 0) && !solving)
    return "options --solve-states and --solve-seconds need --solve or --solve-all";
  // Both share one row in the list below, which therefore could not see this clash.
  if (!o.solve.empty() && o.solveAll) return "options --solve and --solve-all exclude each other";
  // One tool per run: the first would run and the rest be dropped without a word.
  const std::pair<bool, const char*> commands[] = {
      {o.checkContent, "--check-content"},
      {!o.authorLevelIn.empty(), "--author-level"},
      {solving, o.solveAll ? "--solve-all" : "--solve"},
      {!o.generateIn.empty(), "--generate"},
      {!o.plan.empty(), "--plan"},
      {!o.previewIn.empty(), "--preview"}};
  const char* first = nullptr;
  for (const auto& [asked, name] : commands) {
    if (!asked) continue;
    if (!first) {
      first = name;
      continue;
    }
    // The pair is named in the order of the list, not of the command line: --plan with
    // --check-content reports --check-content first.
    return std::string("options ") + first + " and " + name + " exclude each other";
  }
  if (!o.recordAudio.empty() && !o.headless)
    return "option --record-audio needs --headless (it mixes on the frames' clock)";
  return "";
}

// An output whose folder is not there is refused before the run rather than after it, and
// no folder is made for it. Authoring makes its template's folder, as content/ grows.
std::string OutputFault(const Options& o) {
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--screenshot", &o.screenshot},    {"--preview", &o.previewOut}, {"--record", &o.record},
      {"--record-audio", &o.recordAudio}, {"--report", &o.report},      {"--chart", &o.chart},
      {"--generate", &o.generateOut},
  };
  for (const auto& [name, path] : outputs) {
    if (path->empty()) continue;
    if (std::string fault = engine::OutputFile::CheckFolder(*path); !fault.empty())
      return std::string("option ") + name + ": cannot write " + *path + ": " + fault;
  }
  return "";
}

// The option column is this wide; a longer usage stands on a line of its own, so the help
// always follows it after two spaces or on the next line.
constexpr size_t kUsageColumn = 22;
constexpr size_t kHelpWidth = 85;

}  // namespace

std::string HelpText() {
  std::string text = "Usage: bottlelift [options]\n\n";
  for (const OptionEntry& entry : OptionTable()) {
    std::string line = "  " + entry.Usage();
    // Two spaces must remain after the usage: "  --frames N" is 12 characters and shares its line,
    // while "  --record-audio PATH" is 21, needs 23 and stands alone.
    if (line.size() + 2 > kUsageColumn) {
      text += line + "\n";
      line.clear();
    }
    line.resize(kUsageColumn, ' ');
    std::istringstream words(entry.help);
    for (std::string word; words >> word;) {
      const bool started = line.size() > kUsageColumn;
      // The 1 is the joining space: after 80 characters a word of 4 still fits in 85 and one of 5
      // wraps. A first word skips this test, so an overlong one cannot leave a blank line.
      if (started && line.size() + 1 + word.size() > kHelpWidth) {
        text += line + "\n";
        line.assign(kUsageColumn, ' ');
      } else if (started) {
        line += ' ';
      }
      line += word;
    }
    text += line + "\n";
  }
  return text;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const OptionEntry* entry = Find(arg);
    if (!entry) {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
    const char* values[2] = {};
    for (int k = 0; k < entry->WordCount(); ++k) {
      if (i + 1 >= argc) {
        error = "option " + arg + " needs " + entry->words[k].needs;
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like, so in "--frames --headless" the second is
      // read as the number and refused. A repeated option overwrites its words, so the last one
      // counts.
      values[k] = argv[++i];
    }
    if (!Apply(*entry, values, o, error)) return std::nullopt;
  }
  if (std::string fault = CombinationFault(o); !fault.empty()) {
    error = fault;
    return std::nullopt;
  }
  if (error = OutputFault(o); !error.empty()) return std::nullopt;
  // Frames below 0 mean --frames was not given, as the table accepts nothing under 0. At most one
  // of the two defaults applies, since --record-audio needs --headless and --screenshot refuses
  // it.
  if (!o.recordAudio.empty() && o.frames < 0) o.frames = 300;
  if (!o.screenshot.empty() && o.frames < 0) o.frames = 1;
  if (!o.screenshot.empty() && o.frames == 0) {
    error = "option --screenshot needs at least one frame (--frames 1 or more)";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
