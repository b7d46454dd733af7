/*
 * Runs the game with whole command lines and checks what comes back: an exit code and the text
 * printed. Most checks are tables of rows, each with arguments, an expected code and a piece of
 * text the output must contain, and one loop per table runs them. The other checks go on to read a
 * file: the README, a recorded WAV or an authored level. Inputs are built in folders under the
 * system's temp folder, and they must be complete on disk before the run that reads them.
 * Leftovers from earlier runs that could fake a pass are deleted first.
 */
#include <gtest/gtest.h>
#include <functional>

#include "tests/support/RunGame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/AssetStore.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// Passes the same folder on each call, so the runs made through this helper share it. The test
// that needs a folder of its own calls testing_support::RunGame directly.
testing_support::GameRun RunGame(const std::string& args) {
  return testing_support::RunGame(args,
                                  std::filesystem::temp_directory_path() / "bottlelift-cli-test");
}

// Code 0 is a run that succeeded, 1 a run that started on a valid command line and then failed,
// such as on a scene with no file, and 2 a command line refused as written. A new option wants a
// row for its good form and one for each way its value can be refused.
TEST(CommandLineTest, OptionsAndExitCodes) {
  struct Case {
    const char* args;
    int exitCode;
    // Looked for as a substring of the output. An empty string is found at position 0 of any text,
    // so rows with "" check the exit code alone.
    const char* mustSay;
  };
  // Several rows sit right at a limit: 63x960 is one below the smallest width of 64, and write
  // number 0 is one below the first allowed. The language rows show that pt_BR and pt-BR are both
  // accepted and that the .UTF-8 ending of ja_JP.UTF-8 does no harm. The autoplay row pins an
  // exact frame, 92, so a change to the timing of play or to the Medium level can move it.
  const Case cases[] = {
      {"--version", 0, "bottlelift 0."},
      {"--help", 0, "--headless"},
      {"--headless --frames 10", 0, ""},
      {"--headless --frames 3 --scene Empty", 0, ""},
      {"--headless --frames 3 --scene RenderCheck", 0, ""},
      {"--headless --frames 1 --scene NoSuchScene", 1, "content/Scenes/NoSuchScene.json"},
      {"--check-content", 0, "0 content fault(s)"},
      {"--check-content --content /nonexistent-folder", 1, "content folder not found"},
      {"--headless --frames 5 --scene BoardSandbox --level Small", 0,
       "board: \"Levels/Small\" started with 5 bottles"},
      {"--headless --frames 1 --scene BoardSandbox --level Nope", 1, "content/Levels/Nope.json"},
      {"--headless --frames 1 --level Nope", 1, "no level template"},
      {"--headless --frames 1 --scene Empty --level Small", 1,
       "--level needs the game, its boot or the BoardSandbox scene"},
      {"--headless --frames 300 --autoplay --level Medium", 0, "autoplay: frame 92 level Medium"},
      {"--headless --frames 3 --cheats", 0, "debug panel allowed"},
      {"--kill-at-frame 3", 2, "--kill-at-frame needs --headless"},
      {"--headless --kill-at-frame soon", 2, "expects a frame number"},
      {"--kill-at-write 3", 2, "--kill-at-write needs --headless"},
      {"--headless --kill-at-write 0", 2, "a write number 1..2^30"},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"--frames", 2, "option --frames needs a number of frames"},
      {"--headless --frames ten", 2, "expects a whole number"},
      {"--headless --frames -1", 2, "expects a whole number"},
      {"--headless --frame-times --frames 3", 2, "option --frame-times needs a window"},
      {"--headless --frames 3 --language de", 0, ""},
      {"--headless --frames 3 --language xx", 2, "--language: no language 'xx'"},
      {"--headless --frames 3 --language pt_BR", 0, ""},
      {"--headless --frames 3 --language pt-BR", 0, ""},
      {"--headless --frames 3 --language ja_JP.UTF-8", 0, ""},
      {"--headless --frames 3 --language zh_CN", 2, "--language: no language 'zh_CN'"},
      {"--headless --frames 3 --language ../Scenes/Game", 2,
       "(shipped: de, en, es, fr, it, ja, ko, nl, pl, pt-BR, ru, tr)"},
      {"--headless --language", 2, "option --language needs a language code"},
      {"--record-audio mix.wav", 2, "option --record-audio needs --headless"},
      {"--headless --record-audio", 2, "option --record-audio needs a WAV path"},
      {"--headless --frames 2 --record-audio /nonexistent-folder/mix.wav", 2,
       "--record-audio: cannot write /nonexistent-folder/mix.wav: no folder /nonexistent-folder"},
      {"-h", 0, "--headless"},
      {"--headless --seed -3", 2, "option --seed expects a whole number from 0, got '-3'"},
      {"--window 540", 2, "option --window expects WIDTHxHEIGHT, each 64..16384, got '540'"},
      {"--window 63x960", 2, "got '63x960'"},
      {"--author-level", 2, "option --author-level needs a compact level file and an output file"},
      {"--generate params.json", 2, "needs an output file after the parameters file"},
      {"--preview level.json", 2, "needs a PNG path after the compact level file"},
      {"--solve ''", 2, "option --solve expects a compact level file, got an empty name"},
      {"--replay ''", 2, "option --replay expects a file, got an empty name"},
      {"--report out.md", 2, "option --report needs --solve-all"},
      {"--record a --replay b", 2, "options --record and --replay exclude each other"},
      {"--solve a.json --generate p.json out.json", 2,
       "options --solve and --generate exclude each other"},
      {"--check-content --author-level a b", 2,
       "options --check-content and --author-level exclude each other"},
      {"--solve a.json --solve-all", 2, "options --solve and --solve-all exclude each other"},
      {"--solve-states 10", 2, "options --solve-states and --solve-seconds need --solve"},
      {"--solve a.json --solve-seconds 0", 2,
       "option --solve-seconds expects a whole number from 1 to 86400, got '0'"},
      {"--frames 0 --screenshot a.png", 2, "--screenshot needs at least one frame"},
  };
  // Uses EXPECT rather than ASSERT, so one failing row does not hide the rows after it. The trace
  // adds the row's arguments to a failure, which would otherwise show only this shared line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
}

// The options --help lists and those of the README's command list (the code block under
// "## Command line") are the same, so neither can gain an option the other lacks.
TEST(CommandLineTest, HelpAndTheReadmeListTheSameOptions) {
  // The output is parsed below, so a failed run ends the test here instead of showing up as a
  // confusing difference between two sets.
  const testing_support::GameRun help = RunGame("--help");
  ASSERT_EQ(help.exitCode, 0) << help.output;
  // Each option's line starts "  --name WORDS" and its help follows two spaces or a newline.
  const std::regex helpLine(R"(^  (--[a-z-]+(?: [^ ]+)*?)(?:  |$))");
  std::set<std::string> helped;
  std::istringstream lines(help.output);
  for (std::string line; std::getline(lines, line);) {
    // The lazy group adds one single-spaced word at a time until two spaces or the line's end
    // follow, so "  --author-level IN OUT  help text" yields "--author-level IN OUT". The match
    // points into line, so it is copied into the set before the next getline overwrites it.
    if (std::smatch m; std::regex_search(line, m, helpLine)) helped.insert(m[1]);
  }

  // A README that cannot be opened reads as an empty string, and the search for the section then
  // fails the test.
  std::ifstream file(BOTTLELIFT_SOURCE_README);
  const std::string readme{std::istreambuf_iterator<char>(file), {}};
  // The newlines on both sides make this match a whole heading line, not the same words inside a
  // sentence or a deeper heading.
  const size_t section = readme.find("\n## Command line\n");
  ASSERT_NE(section, std::string::npos) << "no Command line section";
  // The opening fence must end right after its backticks. With a language name behind them it
  // would not match, and the search would run on to a later fence.
  const size_t open = readme.find("```\n", section);
  // The 4 is the length of the opening fence with its newline, so the search starts at the block's
  // first character.
  const size_t close = readme.find("\n```", open + 4);
  ASSERT_NE(close, std::string::npos) << "no code block under Command line";
  const std::string block = readme.substr(open, close - open);
  // Value words must start with a capital and hold letters only, so "--frames N --headless" gives
  // "--frames N" and "--headless". The pattern for the help text takes any word without spaces, so
  // a value named there with a digit or in lower case would make the sets differ.
  const std::regex usage(R"(--[a-z-]+(?: [A-Z][A-Za-z]*)*)");
  // Being a set, it counts an option repeated in the README once, but the same option with
  // different value words gives two entries and fails the comparison.
  std::set<std::string> listed;
  for (std::sregex_iterator it(block.begin(), block.end(), usage), end; it != end; ++it)
    listed.insert(it->str());

  // Two empty sets would be equal, so this known entry proves that the help pattern matched and
  // that it kept both value words.
  EXPECT_EQ(helped.count("--author-level IN OUT"), 1u) << help.output;
  EXPECT_EQ(helped, listed) << "--help:\n" << help.output << "README:\n" << block;
}

// The recorded mix of the game's first seconds is a WAV file that holds the music.
TEST(CommandLineTest, RecordAudioWritesTheMixAsAWavFile) {
  const auto wav = std::filesystem::temp_directory_path() / "bottlelift-record-test.wav";
  // Without this, a recording left by an earlier run could pass for a new one.
  std::filesystem::remove(wav);
  testing_support::GameRun r =
      RunGame("--headless --scene Game --frames 240 --record-audio " + wav.string());
  // The checks that follow need the file, so a failed run stops the test here.
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 240 frames make 4.00 s, so a headless run advances 1/60 s per frame whatever the real time
  // taken.
  EXPECT_NE(r.output.find("recorded 4.00 s of sound"), std::string::npos) << r.output;
  engine::WavFile file;
  // Open reports failure as text, and an empty string means the file was opened.
  ASSERT_EQ(file.Open(wav), "");
  EXPECT_EQ(file.Channels(), 2);
  // A frame here is one sample for each channel, so the count is seconds times rate and does not
  // double for stereo.
  EXPECT_EQ(file.Frames(), 4 * engine::AudioClip::SampleRate);
  const std::vector<float> samples = file.Decode(engine::AudioClip::SampleRate);
  // The peak is the largest distance from zero in either direction. The lower bound rules out a
  // silent file, and the upper one rules out a mix that reaches full scale, where clipped samples
  // would sit.
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.02f) << "the music is in it";
  EXPECT_LT(peak, 0.99f);
}

// The authoring front end reads the shipped colours and kinds and says why it refuses.
TEST(CommandLineTest, AuthorLevelWritesATemplateOrSaysWhyNot) {
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-author-test";
  std::filesystem::create_directories(dir);
  // One pose serves all three cameras, since the test is not about where they look.
  nlohmann::json pose = {{"position", {0, 8, -6}}};
  nlohmann::json level = {{"name", "One"},
                          // Real templates: the level is built and checked before it is written.
                          {"templates",
                           {{"bottle", "Board/Bottle"},
                            {"tape", "Board/Tape"},
                            {"cell", "Board/Cell"},
                            {"track", "Board/Track"}}},
                          {"camera", {{"initAp", pose}, {"ap", pose}, {"win", pose}}},
                          {"tray", {{"cells", {{{"position", {0, 0, -2}}}}}}},
                          {"platforms",
                           {{{"layers",
                              {{{"locations", {{0, 0}}},
                                {"bottles", {{{"color", "Red"}, {"bottleType", "Tall"}}}}}}}}}},
                          {"tapes", nlohmann::json::object()}};
  // Only dir has been created, not its "out" subfolder, so on a fresh machine the first row also
  // needs the tool to make the output's folder.
  const auto good = dir / "good.json", out = dir / "out" / "One.json", bad = dir / "bad.json";
  // The unnamed stream closes at the end of the statement, so the file is complete before the game
  // reads it.
  std::ofstream(good) << level.dump();
  // Changes the level only after the good copy is on disk. The single Tall bottle needs 4 tapes
  // and this group brings 3, while the good file names no groups at all.
  level["tapes"]["groups"] = {{{"size", 3}, {"color", "Red"}}};
  std::ofstream(bad) << level.dump();
  // Makes sure that the template parsed at the end comes from this run.
  std::filesystem::remove(out);

  struct Case {
    std::string args;
    int exitCode;
    const char* mustSay;
  } cases[] = {
      {"--author-level " + good.string() + " " + out.string(), 0, "wrote"},
      {"--author-level " + bad.string() + " " + out.string(), 1,
       "colour \"Red\" has 3 tapes but its bottles need 4"},
      {"--author-level " + (dir / "none.json").string() + " " + out.string(), 1,
       "none.json: missing file"},
      {"--author-level " + good.string(), 2, "needs an output file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
  // Read after all rows, so it also shows that the refused runs naming the same output left the
  // good template in place.
  std::ifstream written(out);
  // With exceptions off, a missing or broken file gives a discarded value, which the next line
  // turns into a plain test failure.
  auto templ = nlohmann::json::parse(written, nullptr, false);
  ASSERT_FALSE(templ.is_discarded());
  EXPECT_EQ(templ["fields"]["root"]["name"], "One");
}

// Empty values, files that are not files and an unreadable level are refused with a clear
// word, as a bad command line (2) or a failed run (1), never taken as "not given".
TEST(CommandLineTest, HostileArgumentsAreRefused) {
  auto dir = std::filesystem::temp_directory_path() / "bottlelift-hostile-cli";
  // Clears the output file too, whose absence is checked at the end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder");
  nlohmann::json level =
      nlohmann::json::parse(std::ifstream(BOTTLELIFT_SOURCE_LEVELS "/Small.json"));
  // Returns the path it wrote, so a table row can create its input while building its arguments.
  // The files all exist before the first run, because the table is built in full before the loop.
  auto write = [&](const char* name, const nlohmann::json& j) {
    std::ofstream(dir / name) << j.dump();
    return (dir / name).string();
  };
  // Ten groups of 1,000,000 bottles ask for ten million. The expected message names group 0, so
  // the amount is refused by its own range of 1 to 64.
  nlohmann::json huge = level;
  huge["platforms"][0]["layers"][0]["groups"] =
      nlohmann::json::array({{{"color", "Red"}, {"bottleType", "Regular"}, {"amount", 1000000}}});
  for (int i = 0; i < 9; ++i)
    huge["platforms"][0]["layers"][0]["groups"].push_back(
        huge["platforms"][0]["layers"][0]["groups"][0]);
  // 3000 groups of 1,000,000 add up to 3,000,000,000, more than a signed 32-bit integer can hold.
  // The limit on each size has to refuse the level before such a total matters.
  nlohmann::json wide = level;
  wide["tapes"]["groups"] = nlohmann::json::array();
  for (int i = 0; i < 3000; ++i)
    wide["tapes"]["groups"].push_back({{"size", 1000000}, {"color", "Red"}});
  // 1e39 is a valid double but lies beyond the largest float, about 3.4e38, and would become
  // infinity if narrowed.
  nlohmann::json far = level;
  far["tapes"]["spacing"] = 1e39;
  const std::string out = (dir / "out.json").string();
  struct Case {
    std::string args;
    int exitCode;
    const char* mustSay;
  } cases[] = {
      {"--headless --scene ''", 2, "--scene expects a scene name"},
      {"--headless --level ''", 2, "--level expects a level name"},
      {"--screenshot ''", 2, "--screenshot expects a PNG path"},
      {"--frames 1 --screenshot /dev/null", 1,
       "/dev/null: cannot be written: exists and is not a regular file"},
      {"--author-level " + (dir / "folder").string() + " " + out, 1, "is a folder"},
      {"--author-level " + write("huge.json", huge) + " " + out, 1,
       "/groups/0/amount: expected a whole number from 1 to 64, got 1000000"},
      {"--author-level " + write("wide.json", wide) + " " + out, 1,
       "/tapes/groups/0/size: expected a whole number from 1 to 4096, got 1000000"},
      {"--author-level " + write("far.json", far) + " " + out, 1,
       "/tapes/spacing: expected a number from 0.01 to 10, got 1e+39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The screenshot row with /dev/null is not headless, so SDL's offscreen and dummy drivers let
    // it run on a machine without a display or sound device.
    testing_support::GameRun r = testing_support::RunGame(
        c.args, dir / "data", "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
  // All the level rows name this one output, so a single check shows that no refused level was
  // written.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A content folder given with --content is the one messages name; a missing settings root,
// a level that would crash play or a language's faulty terms is a fault the check finds
// (with the file and the term), and play exits on the first two.
TEST(CommandLineTest, FaultyContentFoldersFailTheCheckAndPlay) {
  const auto dir = std::filesystem::temp_directory_path() / "bottlelift-faulty-content";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The terms' copy keeps the compact levels beside it, so its faults are its terms' alone.
  const auto noRoot = dir / "no-root", badLevel = dir / "bad-level",
             badTerms = dir / "terms" / "content";
  // Each fault gets its own full copy, so the faults do not mix and the shipped content stays
  // untouched. The parent is created first because the terms copy lies one folder deeper.
  for (const auto& copy : {noRoot, badLevel, badTerms}) {
    std::filesystem::create_directories(copy.parent_path());
    std::filesystem::copy(BOTTLELIFT_SOURCE_CONTENT, copy,
                          std::filesystem::copy_options::recursive);
  }
  std::filesystem::copy(std::filesystem::path(BOTTLELIFT_SOURCE_CONTENT).parent_path() / "levels",
                        badTerms.parent_path() / "levels",
                        std::filesystem::copy_options::recursive);
  // Languages that lost a term, changed a placeholder, miss a plural form, or spell a term
  // the English list does not have.
  auto editTerms = [&](const char* code, const std::function<void(nlohmann::json&)>& edit) {
    const auto path = badTerms / "Localization" / (std::string(code) + ".json");
    // The reading stream is closed by the end of this statement, before the same path is opened
    // again and emptied for writing.
    auto doc = nlohmann::json::parse(std::ifstream(path));
    edit(doc["fields"]["_terms"]);
    std::ofstream(path) << doc.dump();
  };
  // Each language gets exactly one fault, which is what makes the total of 4 in the last row
  // exact. A further edit here must raise that number.
  editTerms("fr", [](nlohmann::json& t) { t.erase("Retry"); });
  editTerms("ru", [](nlohmann::json& t) { t["Level {0}"] = "Уровень {1}"; });
  editTerms("pl", [](nlohmann::json& t) { t["Levels completed: {0}"].erase("few"); });
  // Adds a misspelt key and keeps the real "Retry", so this counts as one unknown term and not
  // also as a missing one.
  editTerms("ja", [](nlohmann::json& t) { t["Retyr"] = "リトライ"; });
  std::filesystem::remove(noRoot / "Settings" / "Settings Facade.json");
  {
    // The copies have no levels/ beside them: the bad level is a template of their own,
    // made from the shipped compact level.
    testing_support::LogCapture quiet;
    engine::AssetStore shipped(BOTTLELIFT_SOURCE_CONTENT);
    game_testing::ScopedSettingsStore settings(&shipped);
    const auto doc = shipped.ReadJson("Levels/Small");
    ASSERT_TRUE(doc);
    // The replacement below works on this text and relies on dump() without an indent, which puts
    // no space after the colons.
    std::string text = doc->dump();
    // Every bottle of the level loses its colour.
    for (size_t at;
         (at = text.find("\"_colorData\":\"Settings/Colors/Red\"")) != std::string::npos;) {
      // 34 is the length of the searched text, quotes and colon included: 12 for the key, 1 for
      // the colon and 21 for the value. The new text does not contain the searched one, so the
      // loop ends.
      text.replace(at, 34, "\"_colorData\":null");
    }
    // Output streams create no folders, so this relies on the Levels folder that came with the
    // copied content.
    std::ofstream(badLevel / "Levels" / "Small.json") << text;
  }
  // The expected text is a std::string here because many rows build it from the temp folder's
  // path.
  struct Case {
    std::string args;
    int exitCode;
    std::string mustSay;
  } cases[] = {
      {"--check-content --content " + noRoot.string(), 1,
       noRoot.string() + "/Settings/Settings Facade.json: /: missing file"},
      {"--headless --frames 1 --content " + noRoot.string(), 1, "the settings root cannot be used"},
      {"--check-content --content " + badLevel.string(), 1,
       badLevel.string() + "/Levels/Small.json: /fields/root/"},
      {"--headless --frames 120 --scene BoardSandbox --level Small --content " + badLevel.string(),
       1, "content faults met while playing"},
      {"--check-content --content " + badTerms.string(), 1,
       badTerms.string() + "/Localization/fr.json: /fields/_terms: missing term \"Retry\""},
      {"--check-content --content " + badTerms.string(), 1,
       badTerms.string() +
           "/Localization/ru.json: /fields/_terms/Level {0}: term \"Level {0}\" has "
           "placeholders {1}, the term has {0}"},
      {"--check-content --content " + badTerms.string(), 1,
       badTerms.string() +
           "/Localization/pl.json: /fields/_terms/Levels completed: {0}: term \"Levels "
           "completed: {0}\" lacks the plural form \"few\""},
      {"--check-content --content " + badTerms.string(), 1,
       badTerms.string() +
           "/Localization/ja.json: /fields/_terms/Retyr: term \"Retyr\" is not in " +
           badTerms.string() + "/Localization/en.json"},
      {"--check-content --content " + badTerms.string(), 1, "4 content fault(s)"},
  };
  // The bad terms folder is checked five times with the same arguments, since a row can look for
  // only one text: four rows for the four faults and one for their total.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_support::GameRun r = RunGame(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
    EXPECT_NE(r.output.find(c.mustSay), std::string::npos) << r.output;
  }
}

}  // namespace
