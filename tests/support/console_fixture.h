#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/console.h"
#include "course_screen/course_screen.h"

namespace wktest {

// The whole course in a headless console of its own, with a fresh storage
// folder for every test.
class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs of the same test apart (two builds at once).
    dir_ = std::filesystem::temp_directory_path() /
           ("wk_console_test_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    wk::ConsoleOptions o;
    o.storageDir = dir_.string();
    console_ = std::make_unique<wk::Console>(o);
  }
  void TearDown() override {
    wk::CourseScreen::pageShownObserver() = nullptr;
    console_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  std::unique_ptr<wk::Console> console_;
};

}  // namespace wktest
