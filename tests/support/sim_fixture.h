#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display_object.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/sim_host.h"

namespace wktest {

// A simulated host with a runtime on it, fresh for every test, for tests that
// drive the platform by hand: ticks, simulated time, pointer and keys.
class SimFixture : public ::testing::Test {
 public:
  SimFixture() : runtime(std::make_unique<platform::Runtime>(host)) { host.attach(*runtime); }
  // The tree goes here, before a derived fixture's members do, since its
  // behaviours may still use them while they are discarded. A fixture that
  // overrides TearDown calls this one first.
  void TearDown() override {
    runtime.reset();
    host.detach();
  }

  platform::DisplayObject& stage() { return runtime->stage(); }
  platform::InputRouter& input() { return runtime->input(); }

  // Runs the per-frame work directly, without moving the clock.
  void ticks(int n = 1) {
    for (int i = 0; i < n; ++i) runtime->tick();
  }
  void advance(double ms) { host.advance(ms); }

  // Pointer input as a learner gives it: the pointer gets there first.
  void pressAt(double x, double y, platform::Modifiers mods = {}) {
    input().pointerMove(x, y);
    input().pointerDown(x, y, mods);
  }
  void releaseAt(double x, double y, platform::Modifiers mods = {}) {
    input().pointerMove(x, y);
    input().pointerUp(x, y, mods);
  }
  void clickAt(double x, double y, platform::Modifiers mods = {}) {
    pressAt(x, y, mods);
    releaseAt(x, y, mods);
  }
  static platform::Point centreOf(const platform::DisplayObject& object) {
    platform::Rect b = object.windowBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
  }
  void click(const platform::DisplayObject& object, platform::Modifiers mods = {}) {
    platform::Point c = centreOf(object);
    clickAt(c.x, c.y, mods);
  }

  // A button-like piece of artwork: a container at (x, y) that takes pointer
  // input, drawn by a filled w x h rectangle (which itself takes none).
  static std::shared_ptr<platform::Container> box(const std::string& name, double x, double y, double w, double h) {
    auto b = platform::make<platform::Container>(name);
    b->x = x;
    b->y = y;
    b->addChild(platform::makeRect(0, 0, w, h, 0x808080));
    return b;
  }

  platform::SimHost host;
  std::unique_ptr<platform::Runtime> runtime;
};

}  // namespace wktest
