#pragma once

#include <functional>
#include <string>

#include "platform/sim_host.h"

namespace wk::qt {

// The simulated host with the window's text metrics: a headless run lays
// its texts out, and so breaks their lines, exactly as the window does,
// and its snapshots and fit checks show what the learner sees.
class FontMeasuringHost : public platform::SimHost {
 public:
  // `beforeFirstUse` makes what the fonts need (a Qt application) on the
  // first measurement, so runs that measure nothing pay nothing.
  explicit FontMeasuringHost(std::function<void()> beforeFirstUse = {});
  platform::TextSize measureText(const platform::TextFormat& format, const std::string& text) const override;

 private:
  mutable std::function<void()> beforeFirstUse_;
};

}  // namespace wk::qt
