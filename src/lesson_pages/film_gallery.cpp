#include "lesson_pages/film_gallery.h"

#include "course_screen/course_screen.h"
#include "lesson_pages/film_views.h"
#include "lesson_pages/lesson_clip.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;

const std::array<FilmGallery::Film, FilmGallery::kFilmCount>& FilmGallery::films() {
  static const std::array<Film, kFilmCount> table = {{
      {"1002.flv", {30, 160, 300, 225}},
      {"1003.flv", {360, 160, 300, 225}},
      {"1004.flv", {690, 160, 300, 225}},
      {"1005.flv", {30, 450, 300, 225}},
      {"1006.flv", {360, 450, 300, 225}},
      {"1007.flv", {690, 450, 300, 225}},
  }};
  return table;
}

FilmGallery::FilmGallery(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    startUp();
    stop();
  });
  for (int i = 0; i < kFilmCount; ++i) addFrameScript(11 + 5 * i, [this, i] { playVideo(i); });
  addFrameScript(41, [this] {
    if (auto buttons = childByName("buttons")) buttons->visible = false;
    if (main_) main_->jumpNextIndex();
  });
}

void FilmGallery::startUp() {
  main_ = screenAbove(*this);
  // Entering frame 1 again replaces the films instead of adding six more.
  closeVideos();
  std::string folder = main_ ? main_->videoPath : "Videos/";
  for (const auto& film : films()) loadVideo(folder + film.file, film.rect);
  if (DisplayObject* page = parent()) {
    page_ = page->weak_from_this();
    page->addListener(CourseScreen::kVideoStop, *this, "stopVideo", [this](Event&) { stopVideo(); });
  }
}

void FilmGallery::loadVideo(const std::string& path, Rect rect) {
  Host& host = Runtime::instance().host();
  std::size_t index = streams_.size();
  // The slot exists before the stream opens: a host may report a failure
  // from inside openFilm.
  streams_.push_back(-1);
  paths_.push_back(path);
  watched_.push_back(false);
  failed_.push_back(false);
  videos_.push_back(nullptr);
  int stream = host.openFilm(path, [this, life = lifeToken(), set = set_, index](MediaStatus status) {
    if (tokenAlive(life) && set == set_) playState(index, status);
  });
  streams_[index] = stream;
  host.setFilmVolume(stream, 0);
  // Started and paused at once: the film stands ready on its first picture.
  host.playFilm(stream);
  host.pauseFilm(stream);
  host.seekFilm(stream, 0);
  auto view = std::make_shared<FilmView>(stream, rect.width, rect.height);
  view->name = "video" + std::to_string(index);
  view->x = rect.x;
  view->y = rect.y;
  FilmViews::add(view);
  videos_[index] = view;
}

void FilmGallery::clearVideos() {
  Host& host = Runtime::instance().host();
  for (std::size_t i = 0; i < videos_.size(); ++i) {
    auto& view = videos_[i];
    if (!view || view->parent() != this) continue;
    host.pauseFilm(streams_[i]);
    host.seekFilm(streams_[i], 0);
    removeChild(view.get());
  }
}

void FilmGallery::playVideo(int index) {
  if (!validIndex(index)) return;
  clearVideos();
  Runtime::instance().host().playFilm(streams_[static_cast<std::size_t>(index)]);
  addChild(videos_[static_cast<std::size_t>(index)]);
}

void FilmGallery::playAgain(int index) {
  if (!validIndex(index) || !main_) return;
  auto keep = shared_from_this();
  // Locking stops the narration; its end handling moves this gallery to its
  // last frame, which holds no action.
  main_->pageLock();
  if (discarded()) return;
  main_->setNavigation("navHALT", true);
  auto i = static_cast<std::size_t>(index);
  Runtime::instance().host().setFilmVolume(streams_[i], 1);
  watched_[i] = true;
  playVideo(index);
  // A film that cannot play would never end and keep the page locked.
  if (failed_[i]) playState(i, MediaStatus::Failed);
}

void FilmGallery::playState(std::size_t index, MediaStatus status) {
  if (index >= streams_.size()) return;
  if (status == MediaStatus::Failed && !failed_[index]) {
    failed_[index] = true;
    reportFilmFailure(paths_[index]);
    // Where films come over a network the tile says why it stays dark, and
    // the gallery does not count as seen.
    if (Runtime::instance().host().mediaOverNetwork()) {
      const Rect& r = films()[index].rect;
      auto note = missingFilmNote(r.width, r.height);
      note->x += r.x;
      note->y += r.y;
      addChild(note);
      if (main_) main_->mediaMissed();
    }
  }
  if (!watched_[index]) return;
  watched_[index] = false;
  if (main_) main_->pageFree();
}

void FilmGallery::stopVideo() { clearVideos(); }

void FilmGallery::closeVideos() {
  ++set_;
  if (Runtime::exists()) {
    Host& host = Runtime::instance().host();
    for (int stream : streams_) {
      if (stream >= 0) host.closeFilm(stream);
    }
  }
  for (auto& view : videos_) {
    if (view) view->discard();
  }
  streams_.clear();
  videos_.clear();
  paths_.clear();
  watched_.clear();
  failed_.clear();
}

void FilmGallery::onDiscard() {
  // Whichever way the page went (its last cue, REDO, a jump, the index
  // panel): no film sounds on, and no film end frees a later page.
  closeVideos();
  if (auto page = page_.lock()) page->removeListener(CourseScreen::kVideoStop, *this, "stopVideo");
  page_.reset();
}

}  // namespace wk
