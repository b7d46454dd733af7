/*
 * Holds the command line's options as data: each row pairs an option's name and the words it takes
 * with its help text and a target that says what in Options those words set. The parser in
 * app/Options.cpp walks the same rows that the help text is built from, so one new row makes an
 * option both accepted and listed. Nothing here checks or stores a word by itself; a row only
 * carries the bounds, field pointers and store functions that the parser applies once it has found
 * the option. The table is constant, so a run changes nothing in it.
 */
#include "app/OptionTable.h"

#include <cstdint>

namespace app {

namespace {

// The number of words in a row has to match its target: Switch takes none, WordPair two, the
// others one. The parser fills only as many values as WordCount gives and leaves the rest null, so
// a Word row without a word would make it read a null pointer. The numeric bounds keep two rules:
// a maximum stored through a cast to int fits in one (1 << 30 is 1073741824), and each minimum
// lies above the field's default, so -1 in frames or 0 in solveStates still means the option was
// not given.
const OptionEntry kOptions[] = {
    {"--headless", {}, "run without a window, sound or GPU", Switch{&Options::headless}},
    {"--frames",
     {{"N", "a number of frames"}},
     "run N frames, then exit",
     WholeNumber{0, 100000000, "a whole number from 0",
                 [](Options& o, long long n) { o.frames = static_cast<int>(n); }}},
    {"--scene",
     {{"NAME", "a scene name"}},
     "start with content/Scenes/NAME.json (default Boot: the loading screen, then the game; "
     "BoardSandbox plays one board alone)",
     Word{&Options::scene, "one"}},
    {"--autoplay",
     {},
     "an unattended player taps through the levels (soak runs)",
     Switch{&Options::autoplay}},
    {"--cheats",
     {},
     "allow the debug panel (F1 or ` opens it, as does a press on the bottom-left corner)",
     Switch{&Options::cheats}},
    {"--kill-at-frame",
     {{"N", "a frame number"}},
     "testing: end by SIGKILL after frame N (headless), as a crash",
     WholeNumber{0, 1LL << 30, "a frame number 0..2^30",
                 [](Options& o, long long n) { o.killAtFrame = static_cast<int>(n); }}},
    {"--kill-at-write",
     {{"N", "a write number"}},
     "testing: end by SIGKILL right after the Nth write to saved values (headless), as a "
     "crash between two writes",
     WholeNumber{1, 1LL << 30, "a write number 1..2^30",
                 [](Options& o, long long n) { o.killAtWrite = static_cast<int>(n); }}},
    {"--level",
     {{"NAME", "a level name"}},
     "start at the level NAME, levels/NAME.json or a lesson's content/Levels/NAME.json (the "
     "game saves it as the current level; the BoardSandbox scene plays it without saving)",
     Word{&Options::level, "one"}},
    {"--data-dir",
     {{"PATH", "a folder"}},
     "keep saved progress in PATH (default $XDG_DATA_HOME/bottlelift)",
     Word{&Options::dataDir}},
    {"--content",
     {{"PATH", "a folder"}},
     "read content from PATH instead of the shipped folder",
     Word{&Options::contentDir}},
    {"--seed",
     {{"N", "a number"}},
     "fix the random seed, so a run repeats",
     WholeNumber{0, INT64_MAX, "a whole number from 0",
                 [](Options& o, long long n) { o.seed = n; }}},
    {"--language",
     {{"CODE", "a language code such as en, pt-BR or ja_JP.UTF-8"}},
     "show the texts in a shipped language (en, de, fr, es, it, pt-BR, nl, pl, tr, ru, ja, ko; "
     "a locale form such as pt_BR is taken too); without it the system locale chooses "
     "(LC_ALL, LC_MESSAGES, LANG; in a browser its preferred languages), else en",
     Word{&Options::language, "one"}},
    {"--check-content",
     {},
     "load every content file, print each fault, exit 1 if any",
     Switch{&Options::checkContent}},
    {"--author-level",
     {{"IN", "a compact level file and an output file"},
      {"OUT", "an output file after the compact level file"}},
     "write the level template for the compact level IN to OUT",
     WordPair{&Options::authorLevelIn, &Options::authorLevelOut}},
    {"--solve",
     {{"FILE", "a compact level file"}},
     "prove the compact level FILE winnable at human pace, or not, with a winning tap schedule "
     "and difficulty figures",
     Word{&Options::solve, "name"}},
    {"--solve-all",
     {},
     "the same for every shipped level (levels/, in play order)",
     Switch{&Options::solveAll}},
    {"--json", {}, "print the solver's answers as JSON", Switch{&Options::json}},
    {"--solve-states",
     {{"N", "a number of states"}},
     "with --solve or --solve-all, search up to N states before answering unknown (default "
     "400000)",
     WholeNumber{1, 1000000000, "a whole number from 1 to 1000000000",
                 [](Options& o, long long n) { o.solveStates = n; }}},
    {"--solve-seconds",
     {{"N", "a number of seconds"}},
     "with --solve or --solve-all, follow no play past N seconds of game time before "
     "answering unknown (default 3600)",
     WholeNumber{1, 86400, "a whole number from 1 to 86400",
                 [](Options& o, long long n) { o.solveSeconds = static_cast<int>(n); }}},
    {"--report",
     {{"PATH", "a file"}},
     "with --solve-all, write the level report (levels/REPORT.md)",
     Word{&Options::report}},
    {"--chart",
     {{"PATH", "a PNG path"}},
     "with --solve-all, draw the regular levels' difficulty curve (levels/curve.png)",
     Word{&Options::chart}},
    {"--generate",
     {{"PARAMS", "a parameters file and an output file"},
      {"OUT", "an output file after the parameters file"}},
     "write a compact level made from PARAMS and proved winnable",
     WordPair{&Options::generateIn, &Options::generateOut}},
    {"--plan",
     {{"PLAN", "a plan file"}},
     "fill each slot of PLAN (levels/params/plan.json) with the generated candidate nearest its "
     "target difficulty, writing the compact level and its template (with --level NAME, only "
     "that slot)",
     Word{&Options::plan, "name"}},
    {"--preview",
     {{"LEVEL", "a compact level file and a PNG path"},
      {"OUT", "a PNG path after the compact level file"}},
     "write the compact level's board, seen from the play camera, to the PNG OUT (drawn "
     "offscreen)",
     WordPair{&Options::previewIn, &Options::previewOut}},
    {"--record",
     {{"FILE", "a file"}},
     "write the seed, each frame's step and every input event with its frame to FILE when the "
     "run ends",
     Word{&Options::record, "name"}},
    {"--replay",
     {{"FILE", "a file"}},
     "play a recording back exactly, headless or in the window (start from a fresh --data-dir, "
     "as the recording did)",
     Word{&Options::replay, "name"}},
    {"--window",
     {{"WxH", "a size such as 540x960"}},
     "window size in points (default 540x960)",
     WindowSize{}},
    {"--screenshot",
     {{"PATH", "a PNG path"}},
     "write the last frame as PNG and exit (after --frames N, default 1)",
     Word{&Options::screenshot, "one"}},
    {"--record-audio",
     {{"PATH", "a WAV path"}},
     "with --headless, write the mixed sound of the run (--frames N, default 300: five seconds) "
     "to PATH as a 16-bit stereo WAV",
     Word{&Options::recordAudio, "one"}},
    {"--frame-times",
     {},
     "print each frame's time (unpaced, two frames in flight at most) and the median, and when "
     "the first frame was shown",
     Switch{&Options::frameTimes}},
    {"--version", {}, "print the version and exit", Switch{&Options::version}},
    {"--help", {}, "print this help and exit", Switch{&Options::help}, "-h"},
};

}  // namespace

// Joins the name and the shown form of its words with single spaces: --generate with PARAMS and
// OUT gives "--generate PARAMS OUT", and a switch gives its bare name. The alias is left out, so
// --help is listed without -h. HelpText measures this string to decide whether the help fits
// beside it.
std::string OptionEntry::Usage() const {
  std::string usage = name;
  // WordCount counts the non-null shown pointers without looking at their order, so a row must
  // fill words[0] before words[1]; otherwise this loop would append a null pointer to a string.
  for (int i = 0; i < WordCount(); ++i) usage += std::string(" ") + words[i].shown;
  return usage;
}

// The span points into the static table, so it and pointers to its entries stay valid for the
// whole run; Find in app/Options.cpp relies on that when it hands out an entry's address. The
// order matters for the help listing only, since the names differ and a lookup finds at most one
// match.
std::span<const OptionEntry> OptionTable() {
  return kOptions;
}

}  // namespace app
