// Replays saved inputs through a harness without fuzzing: each argument is a file or a
// folder searched recursively. Prints how many inputs ran; a crash fails the run.
// "--shard K/N" first replays only every Nth input from the Kth (counted from 1) in name
// order, so a slow corpus can run as N tests side by side.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTarget.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  int first = 1;
  size_t shard = 0, shards = 1;
  if (argc > 2 && std::string(argv[1]) == "--shard") {
    unsigned k = 0, n = 0;
    if (std::sscanf(argv[2], "%u/%u", &k, &n) != 2 || n == 0 || k == 0 || k > n) {
      std::fprintf(stderr, "--shard expects K/N with 1 <= K <= N, got %s\n", argv[2]);
      return 2;
    }
    shard = k - 1;
    shards = n;
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    std::error_code ec;
    if (fs::is_directory(argv[i], ec)) {
      for (const auto& e : fs::recursive_directory_iterator(argv[i], ec)) {
        if (e.is_regular_file(ec)) inputs.push_back(e.path());
      }
    } else if (fs::is_regular_file(argv[i], ec)) {
      inputs.emplace_back(argv[i]);
    } else {
      std::fprintf(stderr, "no input file or folder %s\n", argv[i]);
      return 2;
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs given\n");
    return 2;
  }
  std::sort(inputs.begin(), inputs.end());
  size_t ran = 0;
  for (size_t i = shard; i < inputs.size(); i += shards, ++ran) {
    const fs::path& p = inputs[i];
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs ran without a crash\n", ran);
  return 0;
}
