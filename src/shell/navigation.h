#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display_object.h"
#include "platform/timer.h"

namespace velkaro {

// The bar of navigation buttons over the course screen. It hides locked
// buttons, remembers which are active, filters presses that follow an
// accepted one within 100 ms, runs the imprint dialog itself and announces
// every other press as "NAVIGATION" with the name in buttonClicked.
class Navigation : public platform::Container {
 public:
  static constexpr const char* kNavigation = "NAVIGATION";
  static constexpr double kFilterMs = 100;
  static constexpr double kToolTipMs = 1500;

  Navigation(unsigned designW, unsigned designH);

  void createButton(const std::string& look, const std::string& buttonName, double bx, double by,
                    const std::string& toolTip = "");
  void setActive(const std::string& buttonName);
  void setLocked(const std::string& buttonName, bool keepState = false);
  bool gestureJump(const std::string& buttonName);
  // The imprint dialog's OK pressed from the keyboard; false while closed.
  bool confirmImprint();

  std::string buttonClicked;
  std::map<std::string, bool> buttonStates;

  bool imprintOpen() const;
  bool isShown(const std::string& buttonName) const;
  platform::DisplayPtr button(const std::string& buttonName) const { return childByName(buttonName); }
  platform::DisplayPtr imprint() const { return showImprint_; }
  // The buttons shown at this moment, in creation order.
  std::vector<std::string> shownButtons() const;

 private:
  void init();
  void navigationClick(const std::string& buttonName, const platform::Event& event);
  void startToolTip(const std::string& boxName);
  void stopToolTip();

  std::optional<double> lastClick_;
  std::vector<std::string> order_;
  std::shared_ptr<platform::Container> showImprint_;
  std::string buttonInfo_;
  std::unique_ptr<platform::Timer> toolTip_;
};

}  // namespace velkaro
