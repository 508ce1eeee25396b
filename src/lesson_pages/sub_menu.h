#pragma once

#include <array>
#include <string>

#include "platform/clip.h"

namespace wk {

class CourseScreen;

// A summary's overview page as a sub-menu: a button for each of its add-on
// pages opens that page by a direct jump, and the mark under it shows
// whether the page has been seen. Built anew on every visit, so each return
// from an add-on shows one more mark.
class SubMenu : public platform::Clip {
 public:
  // The overview pages, and the symbol of each one's sub-menu.
  static const std::array<std::string, 5>& pages();
  static std::string symbolOf(const std::string& code) { return "SubMenu_" + code; }

  explicit SubMenu(platform::ClipDataPtr data);

 private:
  void startUp();
  CourseScreen* main_ = nullptr;
};

}  // namespace wk
