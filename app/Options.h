#pragma once
#include <optional>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool checkContent = false;
  // --author-level IN OUT: write the level template for a compact level, then exit.
  std::string authorLevelIn;
  std::string authorLevelOut;
  // --solve FILE: solve one compact level; --solve-all: every shipped one (levels/).
  std::string solve;
  bool solveAll = false;
  bool json = false;
  std::string report;         // --report PATH: with --solve-all, the level report as Markdown
  std::string chart;          // --chart PATH: with --solve-all, the difficulty curve as PNG
  long long solveStates = 0;  // --solve-states N: the solver's state budget (0: its own)
  int solveSeconds = 0;       // --solve-seconds N: its game-time budget (0: its own)
  // --generate PARAMS OUT: a compact level proved winnable, from the designer's parameters.
  std::string generateIn;
  std::string generateOut;  // --json: the solver's answers for machines
  // --plan PLAN: the plan's slots filled by measured difficulty (with --level, one slot).
  std::string plan;
  // --preview LEVEL OUT: the compact level's board drawn offscreen to a PNG.
  std::string previewIn;
  std::string previewOut;
  std::string record;  // --record FILE: the seed and every input event with its frame
  std::string replay;  // --replay FILE: play a recording back
  int frames = -1;     // -1: run until quit
  std::string dataDir;
  std::string scene;
  std::string level;  // a level ("Levels/NAME"), started on the board sandbox
  std::string contentDir;
  std::string language;  // a shipped language code; empty: the system locale's
  long long seed = -1;
  int windowWidth = 540, windowHeight = 960;
  std::string screenshot;   // PNG written after the last frame
  bool autoplay = false;    // an unattended player taps through the game
  bool cheats = false;      // the debug panel may be opened
  int killAtFrame = -1;     // testing: the process ends by SIGKILL after this frame
  int killAtWrite = -1;     // testing: ... right after this write to saved values (from 1)
  bool frameTimes = false;  // print each frame's time and the median when the run ends
  // --record-audio PATH (headless): the run's mixed sound as a WAV file, on a clock that
  // follows the frames.
  std::string recordAudio;
};

// Parses argv by the option table; on a bad command line returns nothing and sets `error`
// to what and where.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// The --help text, made from the option table.
std::string HelpText();

}  // namespace app
