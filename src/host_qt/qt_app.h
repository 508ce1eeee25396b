#pragma once

#include <functional>
#include <memory>

#include "console/console.h"
#include "platform/display_object.h"
#include "platform/image.h"
#include "platform/sim_host.h"

namespace wk::qt {

// For a headless run: lets the console's "snap FILE" paint the window with
// the real painter, offscreen. The Qt application it needs is made on first
// use, so runs that never paint pay nothing for it.
void installSnapper(int argc, char** argv);

// The simulated host for a headless run, measuring texts with the window's
// fonts, so that the console lays pages out as the window does.
std::unique_ptr<platform::SimHost> headlessHost();

// A painter-backed renderer for the simulated host (its `renderer`), so that
// snapshots of the tree are real pictures in headless runs too.
std::function<platform::Image(const platform::DisplayObject&, platform::Rect)> regionRenderer();

// The course in a window; answers the exit status.
int runWindow(int argc, char** argv, const ConsoleOptions& options, bool fullscreen, long frames);

// Whether a window can be opened at all: some display, or a platform chosen
// explicitly.
bool displayAvailable();

// Environment the Qt parts of the app need before the application object
// exists: the GStreamer media backend, and no platform scaling.
void prepareEnvironment();

}  // namespace wk::qt
