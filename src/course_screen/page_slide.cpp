// The page slide: a swipe lets a picture of the old page leave the screen
// while the new page is already shown beneath it.
#include <algorithm>

#include "course_screen/course_screen.h"
#include "platform/picture.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/tween.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

void CourseScreen::doTransition() {
  auto layer = std::make_shared<Container>("slide");
  layer->mouseEnabled = false;
  layer->mouseChildren = false;
  double w = screenW;
  double h = screenH - kHeaderHeight;
  // The snapshot is drawn in design coordinates, whatever the fit or zoom,
  // and keeps nothing of the old page but its picture.
  Image shot = Runtime::instance().host().renderRegion(*this, Rect{0, 0, w, h});
  if (shot.width != static_cast<int>(w) || shot.height != static_cast<int>(h)) {
    shot = Image(static_cast<int>(w), static_cast<int>(h));
  }
  for (int row = 0; row < std::min(kHeaderHeight, shot.height); ++row) {
    std::fill_n(shot.pixel(0, row), static_cast<std::size_t>(shot.width) * 4, 0);
  }
  auto picture = std::make_shared<Picture>(std::make_shared<const Image>(std::move(shot)));
  layer->addChild(picture);
  layer->addChild(makeRect(0, kHeaderHeight, w, screenH - kHeaderHeight - kFooterHeight, 0x000000, 0.1));
  double distance = 0;
  if (navigation->buttonClicked == "navNEXT") distance = -w;
  if (navigation->buttonClicked == "navPREV") distance = w;
  if (distance != 0) {
    tweenContainer->addChild(layer);
    tweenContainer->visible = true;
    Runtime::instance().tweens().start(layer, Axis::X, 0, distance, kSlideMs,
                                       [this, life = lifeToken()] {
                                         if (tokenAlive(life)) tweenCompleted();
                                       });
  }
  contentTween = false;
}

void CourseScreen::tweenCompleted() {
  if (tweenContainer->numChildren() > 0) tweenContainer->childAt(0)->discard();
  if (tweenContainer->numChildren() == 0) tweenContainer->visible = false;
}

}  // namespace wk
