#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lesson_pages/lesson_clip.h"

namespace wk {

// The cloud-type explorers: a tap on a cloud (a hot spot over the drawing,
// or a button) shows its picture and name in `wolkentypen`. When the screen
// is stretched unevenly, the picture is scaled back so that it stays
// undistorted.
class CloudExplorer : public LessonClip {
 public:
  static constexpr const char* kCheckProportion = "CHECK_PROPORTION";
  enum class Look {
    HotSpots,  // nearly invisible areas over the clip's own drawing
    Buttons,   // buttons with a look of their own
  };
  CloudExplorer(platform::ClipDataPtr data, Look look, std::vector<std::string> clouds);

  void showPict(const std::string& cloud);
  void proportion();

  const std::vector<std::string>& clouds() const { return clouds_; }
  unsigned proportionRuns() const { return proportionRuns_; }

 protected:
  void onDiscard() override;

 private:
  void startUp();

  Look look_;
  std::vector<std::string> clouds_;
  CourseScreen* main_ = nullptr;
  std::weak_ptr<platform::DisplayObject> listenedTo_;
  unsigned proportionRuns_ = 0;
};

}  // namespace wk
