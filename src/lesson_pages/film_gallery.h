#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/film_view.h"
#include "platform/host.h"

namespace wk {

class CourseScreen;

// The six short films of the course's first page, as the page's animation:
// the narration's cue points play them one after another without sound, and
// a button under each plays it again from its start with sound while the
// navigation waits. Every stream the gallery opens is closed when it goes.
class FilmGallery : public platform::Clip {
 public:
  static constexpr const char* kSymbol = "FilmGallery";
  static constexpr int kFilmCount = 6;
  struct Film {
    const char* file;
    platform::Rect rect;
  };
  static const std::array<Film, kFilmCount>& films();

  explicit FilmGallery(platform::ClipDataPtr data);

  void loadVideo(const std::string& path, platform::Rect rect);
  void clearVideos();
  void playVideo(int index);
  void playAgain(int index);
  void stopVideo();

  const std::vector<int>& streams() const { return streams_; }
  const std::vector<std::shared_ptr<platform::FilmView>>& videos() const { return videos_; }

 protected:
  void onDiscard() override;

 private:
  void startUp();
  void playState(std::size_t index, platform::MediaStatus status);
  void closeVideos();
  bool validIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < streams_.size(); }

  CourseScreen* main_ = nullptr;
  // The page clip that sends "VIDEO_STOP"; kept to let go of it when the
  // gallery goes, when it no longer has a parent.
  std::weak_ptr<platform::DisplayObject> page_;
  std::vector<int> streams_;
  std::vector<std::shared_ptr<platform::FilmView>> videos_;
  std::vector<std::string> paths_;
  // Films started by a button: their end frees the page.
  std::vector<bool> watched_;
  // Films that cannot be played: they count as ended at once.
  std::vector<bool> failed_;
  // Status notices of films from an earlier set are dropped.
  unsigned set_ = 0;
};

}  // namespace wk
