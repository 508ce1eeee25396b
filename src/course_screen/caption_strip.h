#pragma once

#include <memory>
#include <string>

#include "platform/display_object.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace wk {

class CourseScreen;

// Captions on demand: a strip above the button bar that shows what the
// narration is saying at this step (the narration script's text, the same
// the recording speaks), switched by its own button at the bar's left end
// or the key C. Off at first; the choice is kept in a small file in the
// storage folder beside the progress, and read back at the next start.
class CaptionStrip : public platform::Container {
 public:
  static constexpr const char* kSettingsFile = "Settings.dat";
  static constexpr const char* kToggleName = "navCAPT";
  static constexpr int kToggleKey = 'C';
  // The strip's lower edge, a little above the button bar.
  static constexpr double kBottom = 716;

  explicit CaptionStrip(CourseScreen& screen);

  // Reads the kept choice (at start-up).
  void readSetting();
  bool on() const { return on_; }
  // Switches and keeps the choice.
  void setOn(bool on);
  void toggle() { setOn(!on_); }

  // What the narration says now: its id and step; "" while nothing plays.
  void follow(const std::string& narrationId, unsigned step);
  // The text the strip shows now; "" when it is hidden.
  std::string shownText() const;

  platform::DisplayPtr toggleButton() const { return toggle_; }
  std::shared_ptr<platform::TextField> captionField() const { return caption_; }

 private:
  void refresh();

  CourseScreen& screen_;
  bool on_ = false;
  std::string text_;
  platform::DisplayPtr toggle_;
  std::shared_ptr<platform::Container> strip_;
  std::shared_ptr<platform::Shape> band_;
  std::shared_ptr<platform::TextField> caption_;
};

}  // namespace wk
