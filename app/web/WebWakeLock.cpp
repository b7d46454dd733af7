#include "app/web/WebWakeLock.h"

#include <emscripten.h>

#include "game/flow/GameManager.h"
#include "game/flow/Level.h"

namespace app {

namespace {

// The body is JavaScript. `lock.pending` is the asked-for lock (a promise of it, or of null
// when refused) while one is wanted and the page shows.
// clang-format off
EM_JS(void, bl_keep_awake, (int wanted), {
  if (!navigator.wakeLock) return;
  let lock = Module["wakeLock"];
  if (!lock) {
    lock = Module["wakeLock"] = {wanted: false, pending: null};
    lock.update = () => {
      const want = lock.wanted && document.visibilityState === "visible";
      if (want && !lock.pending) {
        const asked = navigator.wakeLock.request("screen").then((sentinel) => {
          sentinel.addEventListener("release", () => {
            if (lock.pending === asked) lock.pending = null;
          });
          return sentinel;
        }, () => {
          if (lock.pending === asked) lock.pending = null;
          return null;
        });
        lock.pending = asked;
      } else if (!want && lock.pending) {
        const asked = lock.pending;
        lock.pending = null;
        asked.then((sentinel) => sentinel && sentinel.release());
      }
    };
    document.addEventListener("visibilitychange", lock.update);
  }
  lock.wanted = wanted !== 0;
  lock.update();
});
// clang-format on

}  // namespace

void InstallWebWakeLock() {
  game::Level::ActionPhaseStartedEvent.Subscribe([](game::Level*) { bl_keep_awake(1); });
  game::Level::LevelDecidedEvent.Subscribe([](game::Level*, bool) { bl_keep_awake(0); });
  game::Level::LevelFinishedEvent.Subscribe([](game::Level*) { bl_keep_awake(0); });
  game::GameManager::ReturningToRoadEvent.Subscribe([] { bl_keep_awake(0); });
}

}  // namespace app
