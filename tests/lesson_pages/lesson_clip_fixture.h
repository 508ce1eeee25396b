#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "course_screen/course_boot.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "support/sim_fixture.h"

namespace wktest {

// The course's artwork and behaviours on a bare stage: a lesson clip shown
// on its own, driven frame by frame.
class LessonClipFixture : public SimFixture {
 protected:
  void SetUp() override { wk::registerCourse(); }

  // A fresh instance of the symbol, shown (it runs its first frame).
  template <class T = platform::Clip>
  std::shared_ptr<T> show(const std::string& symbol) {
    auto clip = platform::Library::instance().create(symbol);
    stage().addChild(clip);
    return std::dynamic_pointer_cast<T>(clip);
  }

  static platform::Clip* kid(const platform::Clip& clip, const std::string& path) {
    return path.empty() ? const_cast<platform::Clip*>(&clip) : dynamic_cast<platform::Clip*>(clip.find(path).get());
  }
};

}  // namespace wktest
