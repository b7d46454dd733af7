#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace prefs_testing {

// A data folder of the test's own, named after the test and gone afterwards.
class PrefsDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() /
          ("bottlelift-prefs-" + std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::filesystem::path File() const { return dir / "prefs.sqlite"; }
  // Files a store moved aside.
  std::vector<std::filesystem::path> Broken() const {
    std::vector<std::filesystem::path> found;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
      if (e.path().filename().string().find(".broken-") != std::string::npos) {
        found.push_back(e.path());
      }
    }
    return found;
  }

  std::filesystem::path dir;
};

}  // namespace prefs_testing
