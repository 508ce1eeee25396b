/*
 * Keeps one weakly held, process-wide list of film views and searches it by stream number, so a
 * view drops out of the answers once its page lets go of it. Two helpers serve films that fail:
 * one builds the note for the empty area, the other logs the file.
 */
#include "lesson_pages/film_views.h"

#include <cmath>
#include <iostream>
#include <set>
#include <vector>

#include "platform/runtime.h"
#include "platform/text_field.h"

namespace wk {

using namespace platform;

namespace {
std::vector<std::weak_ptr<FilmView>>& views() {
  static std::vector<std::weak_ptr<FilmView>> all;
  return all;
}
}  // namespace

void FilmViews::add(const std::shared_ptr<FilmView>& view) {
  auto& all = views();
  // Dead entries go on each add, so the list does not grow with every page visited.
  std::erase_if(all, [](const auto& w) { return w.expired(); });
  all.push_back(view);
}

bool FilmViews::shown(int stream) {
  if (!Runtime::exists()) return false;
  const DisplayObject* stage = &Runtime::instance().stage();
  for (const auto& w : views()) {
    auto view = w.lock();
    if (!view || view->stream != stream || view->discarded() || !view->effectivelyVisible()) continue;
    // A view in a detached tree climbs to a root other than the stage and does not count.
    const DisplayObject* root = view.get();
    while (root->parent()) root = root->parent();
    if (root == stage) return true;
  }
  return false;
}

std::shared_ptr<platform::DisplayObject> missingFilmNote(double w, double h) {
  // A film tile is narrow: there the line wraps, centred.
  const bool tile = w < 600;
  const double boxH = tile ? 48 : 32;
  auto note = std::make_shared<platform::TextField>("Dieser Film braucht eine Internetverbindung.",
                                                    platform::TextFormat{"Roboto", tile ? 17.0 : 24.0, 0xFFFFFF, true},
                                                    platform::TextField::Size::Fixed, w - 24, boxH);
  note->setWordWrap(true);
  note->align = platform::TextField::Align::Center;
  note->name = "filmMissing";
  note->mouseEnabled = false;
  note->x = 12;
  // With h = 672 and the 32-high box this gives 320; trunc keeps the text on a whole pixel.
  note->y = std::trunc((h - boxH) / 2);
  return note;
}

void reportFilmFailure(const std::string& path) {
  static std::set<std::string> reported;
  if (reported.insert(path).second) std::cerr << "wetterkurs: cannot play film " << path << "\n";
}

}  // namespace wk
