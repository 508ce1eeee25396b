#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "course_index/index_menu.h"
#include "course_screen/course_boot.h"
#include "course_screen/course_screen.h"
#include "narration/audio_manager.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/sim_host.h"
#include "platform/text_field.h"
#include "shell/navigation.h"

namespace wktest {

// Builds the whole course on the simulated host, with the progress file in
// memory unless a test gives the host a storage folder first.
class CourseFixture : public ::testing::Test {
 protected:
  void SetUp() override { configure(host); }
  void TearDown() override {
    host.detach();
    runtime.reset();
  }

  static void configure(platform::SimHost& h);
  // Starts the course; tests may set up the host (files, launch name) first.
  void start();
  // Tears the course down and starts it again on the same host and files.
  void restart();

  wk::CourseScreen& screen() { return *screen_; }
  velkaro::IndexMenu& index() { return *screen_->indexMenu; }
  velkaro::Navigation& bar() { return *screen_->navigation; }
  platform::Clip* movie() { return screen_->movie(); }
  platform::Clip* pageChild(const std::string& name) { return movie() ? movie()->clipChild(name) : nullptr; }

  void advance(double ms) { host.advance(ms); }
  // Runs until no narration, film or slide is running.
  void settle(double maxMs = 600000);
  // A learner's click on a navigation button's place.
  void press(const std::string& button, platform::Modifiers mods = {});
  void clickAt(double x, double y, platform::Modifiers mods = {});
  void click(const platform::DisplayObject& object);
  void key(int code, int charCode = 0) { runtime->input().key(code, charCode); }
  std::vector<std::string> buttons() { return bar().shownButtons(); }
  std::string statuses();
  std::string status(const std::string& code) { return index().getWorkState(code); }

  platform::SimHost host;
  std::unique_ptr<platform::Runtime> runtime;

 private:
  wk::CourseScreen* screen_ = nullptr;
};

}  // namespace wktest
