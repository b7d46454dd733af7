/*
 * Keeps a preference store in one local storage entry, with small JavaScript functions doing the
 * browser's side and returning strings as malloc'd memory that the C++ side frees. Calls on the
 * store pass to a snapshot store that is given the entry as its slot. Two things happen outside
 * those calls: another tab's change leads to Reload, and a timer calls Retry every two seconds
 * while something is unsaved. Both hold the store's plain address, so they are ended in its
 * destructor.
 */
#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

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
    // Reaching local storage can itself throw where the browser refuses it, so the read is inside
    // the try and the exception's text becomes the result.
    const text = window.localStorage.getItem(UTF8ToString(key));
    if (text === null) {
      // HEAP32 counts in 4-byte words, so the byte address is divided by 4: address 4096 is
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

// Calls bl_storage_changed(store) when another tab changes `key` (or clears the storage).
EM_JS(void, bl_storage_listen, (const char* key, void* store), {
  const name = UTF8ToString(key);
  const listener = (e) => {
    if (e.storageArea === window.localStorage && (e.key === null || e.key === name))
      _bl_storage_changed(store);
  };
  Module.storageListeners = Module.storageListeners || {};
  Module.storageListeners[store] = listener;
  window.addEventListener("storage", listener);
});

EM_JS(void, bl_storage_unlisten, (void* store), {
  window.removeEventListener("storage", Module.storageListeners[store]);
  delete Module.storageListeners[store];
});

// The page's notice: the reason a write failed, or null once one works.
EM_JS(void, bl_storage_problem, (const char* why), {
  if (Module["onSaveProblem"]) Module["onSaveProblem"](why ? UTF8ToString(why) : null);
});
// clang-format on

constexpr double kRetryMs = 2000;

// The snapshot store, told of other tabs' writes and tried again while a write fails.
class WebPreferenceStore final : public PreferenceStore {
 public:
  explicit WebPreferenceStore(const std::string& key)
      : _store(std::make_unique<LocalStorageSlot>(key)) {
    // The address is also the listener's key in the page's table, by which unlisten finds it
    // again.
    bl_storage_listen(key.c_str(), this);
    _timer = emscripten_set_interval(&WebPreferenceStore::Tick, kRetryMs, this);
  }
  ~WebPreferenceStore() override {
    emscripten_clear_interval(_timer);
    bl_storage_unlisten(this);
  }
  WebPreferenceStore(const WebPreferenceStore&) = delete;
  WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t defaultValue) override {
    return _store.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int32_t value) override { _store.SetInt(key, value); }
  void SetInts(std::span<const PreferenceValue> values) override { _store.SetInts(values); }
  bool HasKey(std::string_view key) override { return _store.HasKey(key); }
  void DeleteKey(std::string_view key) override { _store.DeleteKey(key); }
  void DeleteAll() override { _store.DeleteAll(); }
  void KeepLargest(std::string_view key) override { _store.KeepLargest(key); }

  void Reload() { _store.Reload(); }

 private:
  static void Tick(void* self) {
    auto& store = static_cast<WebPreferenceStore*>(self)->_store;
    if (store.Unsaved()) store.Retry();
  }

  SnapshotPreferenceStore _store;
  long _timer = 0;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bl_storage_changed(void* store) {
  static_cast<WebPreferenceStore*>(store)->Reload();
}

namespace {

bool Set(const std::string& key, const std::string& text, std::string& why) {
  char* failure = bl_storage_set(key.c_str(), text.c_str());
  if (!failure) return true;
  // The text is copied before its memory is freed.
  why = failure;
  std::free(failure);
  return false;
}

}  // namespace

bool LocalStorageSlot::Read(std::optional<std::string>& text, std::string& why) {
  int status = 2;
  char* result = bl_storage_get(_key.c_str(), &status);
  // An absent entry arrives as null and becomes an empty string here; status is what tells it from
  // an entry holding empty text.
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
  const bool ok = Set(_key, text, why);
  // The page hears only of changes: success, failure, failure, success gives one notice with the
  // reason and one null.
  if (ok != _writing) bl_storage_problem(ok ? nullptr : why.c_str());
  _writing = ok;
  return ok;
}

// Goes around Write, so neither _writing nor the page's notice changes; the suffix with the time
// in seconds keeps the copy apart from the live entry.
bool LocalStorageSlot::PutAside(const std::string& text, std::string& why) {
  return Set(_key + ".damaged-" + std::to_string(std::time(nullptr)), text, why);
}

std::unique_ptr<PreferenceStore> CreateWebPreferenceStore(const std::string& key) {
  return std::make_unique<WebPreferenceStore>(key);
}

}  // namespace engine
