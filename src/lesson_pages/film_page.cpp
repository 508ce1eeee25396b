#include "lesson_pages/film_page.h"

#include "course_screen/course_screen.h"
#include "lesson_pages/film_views.h"
#include "lesson_pages/lesson_clip.h"
#include "platform/runtime.h"

namespace wk {

using namespace platform;

FilmPage::FilmPage(ClipDataPtr data) : Clip(std::move(data)) {
  addFrameScript(1, [this] {
    startUp();
    stop();
  });
}

void FilmPage::startUp() {
  main_ = screenAbove(*this);
  auto* page = dynamic_cast<Clip*>(parent());
  if (!page) return;
  clip_ = page->weak_from_this();
  path_ = (main_ ? main_->videoPath : std::string("Videos/")) + page->currentLabel() + ".flv";
  Host& host = Runtime::instance().host();
  // Set before openFilm, because the host may report a status during that call and playState
  // ignores notices while this is false.
  watching_ = true;
  page->addListener(CourseScreen::kVideoStop, *this, "playDone", [this](Event&) { playDone(); });
  stream_ = host.openFilm(path_, [this, life = lifeToken()](MediaStatus status) {
    if (tokenAlive(life)) playState(status);
  });
  if (done_) return;  // the host refused the file at once
  host.setFilmVolume(stream_, 1);
  host.playFilm(stream_);
  // The area between the header and the button bar.
  videoClip_ = std::make_shared<FilmView>(stream_, 1024, 672);
  videoClip_->name = "video";
  videoClip_->x = 0;
  videoClip_->y = 50;
  FilmViews::add(videoClip_);
  addChild(videoClip_);
}

void FilmPage::playState(MediaStatus status) {
  if (!watching_) return;
  // A film that cannot play counts as ended: the page must not stay locked.
  // Where films come over a network, the page says why the film is missing
  // and does not count as seen.
  if (status == MediaStatus::Failed) {
    reportFilmFailure(path_);
    if (Runtime::instance().host().mediaOverNetwork()) {
      auto note = missingFilmNote(1024, 672);
      note->y += 50;
      addChild(note);
      if (main_) main_->mediaMissed();
    }
  }
  playDone();
}

void FilmPage::playDone() {
  if (done_) return;
  done_ = true;
  // The stream is still -1 when the host refuses the file inside openFilm, so there is nothing to
  // pause then.
  if (stream_ >= 0) Runtime::instance().host().pauseFilm(stream_);
  watching_ = false;
  if (auto page = clip_.lock()) page->removeListener(CourseScreen::kVideoStop, *this, "playDone");
  if (main_) main_->pageFree();
}

void FilmPage::onDiscard() {
  watching_ = false;
  if (stream_ >= 0 && Runtime::exists()) Runtime::instance().host().closeFilm(stream_);
  stream_ = -1;
  if (auto page = clip_.lock()) page->removeListener(CourseScreen::kVideoStop, *this, "playDone");
}

}  // namespace wk
