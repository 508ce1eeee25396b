#pragma once

#include <memory>

#include "platform/clip.h"
#include "platform/film_view.h"
#include "platform/host.h"

namespace wk {

class CourseScreen;

// The introductory film of a chapter (pages 2000 … 7000): one film over the
// whole content area, named after the page's label; its end, or HALT, frees
// the navigation. The stream is closed when the page goes.
class FilmPage : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "FilmPage";
  explicit FilmPage(platform::ClipDataPtr data);

  void playState(platform::MediaStatus status);
  void playDone();

  int stream() const { return stream_; }
  const std::shared_ptr<platform::FilmView>& videoClip() const { return videoClip_; }

 protected:
  void onDiscard() override;

 private:
  void startUp();

  CourseScreen* main_ = nullptr;
  std::weak_ptr<platform::DisplayObject> clip_;
  int stream_ = -1;
  std::shared_ptr<platform::FilmView> videoClip_;
  std::string path_;
  bool watching_ = false;
  bool done_ = false;
};

}  // namespace wk
