// Set before any test runs, and inherited by the processes the tests start.
#include <cstdlib>
#include <filesystem>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    // No test should wait on a real sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Temp files stay inside the build tree, so two checkouts testing at once never
    // share them.
    std::error_code ec;
    std::filesystem::create_directories(BOTTLELIFT_TEST_TMP, ec);
    if (!ec) setenv("TMPDIR", BOTTLELIFT_TEST_TMP, 1);
  }
};

const TestEnvironment environment;

}  // namespace
