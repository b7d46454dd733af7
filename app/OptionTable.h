#pragma once
#include <span>
#include <string>
#include <variant>

#include "app/Options.h"

namespace app {

// What an option's words set in Options.
struct Switch {
  bool Options::*field;
};
// One word; with `emptyIs` ("name", "one") an empty word is refused as "got an empty name".
struct Word {
  std::string Options::*field;
  const char* emptyIs = nullptr;
};
struct WordPair {
  std::string Options::*first;
  std::string Options::*second;
};
// A whole number from min to max; `expects` is what a refusal says it wants.
struct WholeNumber {
  long long min, max;
  const char* expects;
  void (*store)(Options&, long long);
};
// WIDTHxHEIGHT into the window size.
struct WindowSize {};
using OptionTarget = std::variant<Switch, Word, WordPair, WholeNumber, WindowSize>;

// A word that follows the option's name.
struct OptionWord {
  const char* shown;  // as --help and the README show it: "N", "PATH"
  const char* needs;  // what the error calls it when it is missing: "a number of frames"
};

// One command-line option: the parser, --help and (by a test) the README's list read it.
struct OptionEntry {
  const char* name;
  OptionWord words[2];  // as many as it takes; the rest have no `shown`
  const char* help;     // one line; --help wraps it
  OptionTarget target;
  const char* alias = nullptr;

  int WordCount() const { return (words[0].shown ? 1 : 0) + (words[1].shown ? 1 : 0); }
  // "--window WxH": as --help and the README's list write it.
  std::string Usage() const;
};

// Every option, in the order --help lists them.
std::span<const OptionEntry> OptionTable();

}  // namespace app
