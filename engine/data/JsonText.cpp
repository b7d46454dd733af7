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
    _frames.back().key = k;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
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
    if (!_frames.empty() && _frames.back().array) _frames.back().index = _frames.back().next++;
    return true;
  }
  bool Open(bool array) {
    Value();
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

}  // namespace

std::optional<json> JsonText::Parse(std::string_view text, Fault& fault) {
  fault = {};
  DepthCheck check(fault);
  if (!json::sax_parse(text, &check)) {
    if (fault.message.empty()) fault.message = "malformed JSON";
    return std::nullopt;
  }
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    fault.message = "malformed JSON";
    return std::nullopt;
  }
  return doc;
}

}  // namespace engine
