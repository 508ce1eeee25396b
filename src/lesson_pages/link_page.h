#pragma once

#include <string>

#include "lesson_pages/lesson_clip.h"

namespace wk {

// A lesson page with a link to a page of the course's media web server,
// opened in the system browser. The link child is live from `liveFrame` to
// the clip's end.
class LinkPage : public LessonClip {
 public:
  static constexpr const char* kMediaServer = "media.wetterkurs.de";

  LinkPage(platform::ClipDataPtr data, int liveFrame, std::string link, std::string file);

  // The whole address: fixed by the course, nothing in it comes from input.
  static std::string address(const std::string& file);
  void openLink();

 private:
  void makeLive();

  std::string link_;
  std::string file_;
};

}  // namespace wk
