#pragma once

namespace game {

// Flags that last as long as the process and are never saved.
class StaticPrefs {
 public:
  // True once the boot loading screen has faded out.
  static bool LoadingComplete() { return _loadingComplete; }
  static void SetLoadingComplete(bool value) { _loadingComplete = value; }

 private:
  static inline bool _loadingComplete = false;
};

}  // namespace game
