/*
 * Passes text measuring to the shared FontBook, running the constructor's callback ahead of the
 * first measurement.
 */
#include "host_qt/font_measuring_host.h"

#include <utility>

#include "host_qt/font_book.h"

namespace wk::qt {

FontMeasuringHost::FontMeasuringHost(std::function<void()> beforeFirstUse)
    : beforeFirstUse_(std::move(beforeFirstUse)) {}

platform::TextSize FontMeasuringHost::measureText(const platform::TextFormat& format, const std::string& text) const {
  // The member is emptied before the callback runs, so a measurement made inside it does not start
  // it again.
  if (beforeFirstUse_) std::exchange(beforeFirstUse_, nullptr)();
  return FontBook::instance().measure(format, text);
}

}  // namespace wk::qt
