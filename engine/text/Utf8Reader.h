#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Reads code points from UTF-8 one at a time. A malformed sequence (stray continuation
// byte, cut short, overlong, surrogate, past U+10FFFF) reads as one U+FFFD, and the byte
// that cut a sequence short starts the next one, so the text after it survives.
class Utf8Reader {
 public:
  static constexpr char32_t Replacement = 0xFFFD;

  explicit Utf8Reader(std::string_view text) : _text(text) {}
  bool Done() const { return _pos >= _text.size(); }
  size_t Position() const { return _pos; }
  char32_t Next();

 private:
  std::string_view _text;
  size_t _pos = 0;
};

}  // namespace engine
