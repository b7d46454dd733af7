#pragma once
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

namespace testing_support {

struct GameRun {
  int exitCode = -1;    // -1 when it did not exit by itself
  bool killed = false;  // ended by SIGKILL
  std::string output;   // stdout and stderr together
};

// Runs the built game as a player would from a shell. `environment` is prefixed to the
// command ("SDL_VIDEODRIVER=offscreen", "ulimit -f 2;").
inline GameRun RunCommand(const std::string& args, const std::string& environment = "") {
  std::string cmd =
      environment + (environment.empty() ? "" : " ") + BOTTLELIFT_BINARY + " " + args + " 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  int status = pclose(p);
  // The shell reports a child ended by a signal as 128 + the signal.
  r.killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
             (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
  r.exitCode = WIFEXITED(status) && !r.killed ? WEXITSTATUS(status) : -1;
  return r;
}

// The same with its saved data in a folder of the caller's.
inline GameRun RunGame(const std::string& args, const std::filesystem::path& dataDir,
                       const std::string& environment = "") {
  return RunCommand("--data-dir " + dataDir.string() + " " + args, environment);
}

}  // namespace testing_support
