/*
 * Turns JSON text into a tree, trying the quick way first. Parse feeds the text to DomWithinDepth,
 * which hands the parser's events on to the library's tree builder while counting nesting. If that
 * pass refuses, Parse drops the tree and runs the same text through DepthCheck, whose stack of
 * frames supplies the pointer and message of the fault. The two passes must agree on the depth
 * limit, or the second could accept text the first refused and leave no place to report.
 */
#include "engine/data/JsonText.h"

#include <vector>

#include "engine/data/JsonFields.h"

namespace engine {

using nlohmann::json;

namespace {

// A first pass that builds nothing: it follows where the parser is, to name the place of a
// fault, and stops before nesting grows past the limit.
class DepthCheck final : public nlohmann::json_sax<json> {
 public:
  explicit DepthCheck(JsonText::Fault& fault) : _fault(fault) {}

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& k) override {
    // A key arrives only inside an open object, so there is a frame to write to. It stays until
    // the next key and names the member in the pointer.
    _frames.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // Numbers too large for a double arrive here too, not just syntax faults.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    _fault.pointer = Pointer();
    _fault.message = std::string("malformed JSON: ") + e.what();
    return false;
  }

 private:
  struct Frame {
    bool array;
    size_t next = 0;
    size_t index = 0;
    std::string key;
  };

  bool Value() {
    // `index` is the element last begun and `next` the one to come: in `[1, [2` the outer list
    // ends with index 1 and the inner with 0, which gives the pointer /1/0.
    if (!_frames.empty() && _frames.back().array) _frames.back().index = _frames.back().next++;
    return true;
  }
  bool Open(bool array) {
    // Counts the new container as an element of its parent first, so a refusal below points at the
    // container itself.
    Value();
    // With 128 frames open, the 129th opening is refused.
    if (static_cast<int>(_frames.size()) >= JsonText::kMaxDepth) {
      _fault.pointer = Pointer();
      _fault.message =
          "nested deeper than " + std::to_string(JsonText::kMaxDepth) + " lists and objects";
      return false;
    }
    _frames.push_back(Frame{array, 0, 0, {}});
    return true;
  }
  bool Close() {
    _frames.pop_back();
    return true;
  }
  std::string Pointer() const {
    std::string p;
    for (const Frame& f : _frames) {
      p = JsonPointerAppend(p, f.array ? std::to_string(f.index) : f.key);
    }
    return p;
  }

  JsonText::Fault& _fault;
  std::vector<Frame> _frames;
};

// The one pass sound text takes: builds the tree and refuses nesting past the limit, but
// keeps no account of where it is. Only text it refuses goes through DepthCheck.
class DomWithinDepth {
 public:
  // `false` turns off the library's exceptions, so bad input ends as a false return.
  explicit DomWithinDepth(json& doc) : _dom(doc, false) {}

  bool null() { return _dom.null(); }
  bool boolean(bool v) { return _dom.boolean(v); }
  bool number_integer(json::number_integer_t v) { return _dom.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return _dom.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) {
    return _dom.number_float(v, s);
  }
  bool string(json::string_t& v) { return _dom.string(v); }
  bool binary(json::binary_t& v) { return _dom.binary(v); }
  bool start_object(std::size_t n) {
    // Counts before testing, so depths 1 to 128 pass and 129 stops the parse before anything is
    // built for it.
    return ++_depth <= JsonText::kMaxDepth && _dom.start_object(n);
  }
  bool key(json::string_t& k) { return _dom.key(k); }
  bool end_object() {
    --_depth;
    return _dom.end_object();
  }
  bool start_array(std::size_t n) { return ++_depth <= JsonText::kMaxDepth && _dom.start_array(n); }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
    return false;
  }

 private:
  nlohmann::detail::json_sax_dom_parser<json> _dom;
  int _depth = 0;
};

}  // namespace

std::optional<json> JsonText::Parse(std::string_view text, Fault& fault) {
  fault = {};
  json doc;
  DomWithinDepth build(doc);
  // The whole text must be one value; anything but whitespace after it is refused as well.
  if (json::sax_parse(text, &build)) return doc;
  // Refused: a second, slower pass names the place.
  DepthCheck check(fault);
  json::sax_parse(text, &check);
  if (fault.message.empty()) fault.message = "malformed JSON";
  return std::nullopt;
}

}  // namespace engine
