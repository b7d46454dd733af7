/*
 * Decodes one code point per call: the lead byte sets the length and the smallest value allowed
 * for it, continuation bytes add six bits each, and the finished value is range-checked.
 */
#include "engine/text/Utf8Reader.h"

#include <cstdint>

namespace engine {

char32_t Utf8Reader::Next() {
  if (Done()) return 0;
  const auto lead = static_cast<uint8_t>(_text[_pos]);
  int length;
  char32_t cp, min;
  if (lead < 0x80) {
    ++_pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    ++_pos;
    return Replacement;
  }
  for (int i = 1; i < length; ++i) {
    if (_pos + i >= _text.size() || (static_cast<uint8_t>(_text[_pos + i]) & 0xC0) != 0x80) {
      _pos += i;  // the cut-short sequence, not the byte that cut it
      return Replacement;
    }
    cp = (cp << 6) | (static_cast<uint8_t>(_text[_pos + i]) & 0x3F);
  }
  _pos += length;
  // C0 AF decodes to 0x2F, below the two-byte minimum of 0x80, so it is refused as overlong.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return Replacement;
  return cp;
}

}  // namespace engine
