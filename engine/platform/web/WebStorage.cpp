/*
 * Backs the preference snapshot with one localStorage entry, reached through small JavaScript
 * functions that run synchronously. Strings cross over as UTF-8 in malloc'd buffers that the C++
 * side must free, and JavaScript exceptions come back as message text rather than being thrown
 * into C++.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

namespace engine {

namespace {

// Each returns a malloc'd UTF-8 string (or null) and sets *status: 0 done, 1 absent,
// 2 failed with the message returned instead.
// The bodies are JavaScript.
// clang-format off
EM_JS(char*, bl_storage_get, (const char* key, int* status), {
  let result;
  try {
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) {
      // HEAP32 is indexed in 4-byte units, so the byte address is divided by four: address 4096 is
      // element 1024.
      HEAP32[status >> 2] = 1;
      return 0;
    }
    HEAP32[status >> 2] = 0;
    result = text;
  } catch (e) {
    HEAP32[status >> 2] = 2;
    result = String(e);
  }
  const size = lengthBytesUTF8(result) + 1;
  const out = _malloc(size);
  stringToUTF8(result, out, size);
  return out;
});

// Null means the entry was stored; otherwise the result is the exception text, which Set copies
// into `why` and frees.
EM_JS(char*, bl_storage_set, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 0;
  } catch (e) {
    const message = String(e);
    const size = lengthBytesUTF8(message) + 1;
    const out = _malloc(size);
    stringToUTF8(message, out, size);
    return out;
  }
});
// clang-format on

bool Set(const std::string& key, const std::string& text, std::string& why) {
  char* failure = bl_storage_set(key.c_str(), text.c_str());
  if (!failure) return true;
  why = failure;
  std::free(failure);
  return false;
}

}  // namespace

// An absent entry is a success with nullopt, distinct from a stored empty string. On failure
// `text` is left untouched.
bool LocalStorageSlot::Read(std::optional<std::string>& text, std::string& why) {
  int status = 2;
  char* result = bl_storage_get(_key.c_str(), &status);
  std::string value = result ? result : "";
  std::free(result);
  if (status == 2) {
    why = value;
    return false;
  }
  text = status == 0 ? std::optional<std::string>(value) : std::nullopt;
  return true;
}

bool LocalStorageSlot::Write(const std::string& text, std::string& why) {
  return Set(_key, text, why);
}

bool LocalStorageSlot::PutAside(const std::string& text, std::string& why) {
  // At clock second 1000, key "p" is put aside as "p.damaged-1000"; the entry under _key itself is
  // not changed.
  return Set(_key + ".damaged-" + std::to_string(std::time(nullptr)), text, why);
}

std::unique_ptr<PreferenceStore> CreateWebPreferenceStore(const std::string& key) {
  return std::make_unique<SnapshotPreferenceStore>(std::make_unique<LocalStorageSlot>(key));
}

}  // namespace engine
