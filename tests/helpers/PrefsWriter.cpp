// Writes saved values through the game's store and says which writes are done, one line
// each, so a test can kill it at any moment and check the file afterwards.
//   prefs_writer FILE TAG COUNT         COUNT writes of TAG-<i % 50> = i; 0 writes until killed
//   prefs_writer FILE TAG COUNT batch   as many batches of TAG-a, TAG-b, TAG-c = i
// It opens the store once its standard input closes, so a test can start several at the
// same instant. Exits 3 when the store had to move the file aside or could not use it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/prefs/PreferenceStore.h"

int main(int argc, char** argv) {
  const bool batch = argc == 5 && std::string(argv[4]) == "batch";
  if (argc != 4 && !batch) {
    std::fprintf(stderr, "usage: prefs_writer FILE TAG COUNT [batch]\n");
    return 2;
  }
  char go;
  while (::read(STDIN_FILENO, &go, 1) > 0) {
  }
  engine::SqlitePreferenceStore store(argv[1]);
  if (!store.MovedAside().empty() || store.InMemoryFallback()) return 3;
  const std::string tag = argv[2];
  const long count = std::strtol(argv[3], nullptr, 10);
  for (long i = 0; count == 0 || i < count; ++i) {
    const auto value = static_cast<int32_t>(i);
    const std::string key = batch ? tag + "-abc" : tag + "-" + std::to_string(i % 50);
    if (batch) {
      const std::string a = tag + "-a", b = tag + "-b", c = tag + "-c";
      const engine::PreferenceValue values[] = {{a, value}, {b, value}, {c, value}};
      store.SetInts(values);
    } else {
      store.SetInt(key, value);
    }
    if (store.InMemoryFallback()) return 3;
    // One write call per line: the pipe never holds half a line when we are killed.
    const std::string line = "done " + key + " " + std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
  return 0;
}
