#pragma once

namespace app {

// Keeps a phone's screen on while a level is played (the browser's screen wake lock, where
// it has one), and lets it go once the level is decided, finished or left. The browser
// drops the lock while the page is hidden; it is asked again when the page shows.
void InstallWebWakeLock();

}  // namespace app
