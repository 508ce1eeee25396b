/*
 * Keeps one list of weak references to film views and answers whether a stream's picture is on the
 * stage. Adding a view first sweeps out the expired ones; the query climbs from a matching visible
 * view to its topmost parent and compares that with the stage.
 */
#include "lesson_pages/film_views.h"

#include <iostream>
#include <set>
#include <vector>

#include "platform/runtime.h"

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
  std::erase_if(all, [](const auto& w) { return w.expired(); });
  all.push_back(view);
}

bool FilmViews::shown(int stream) {
  if (!Runtime::exists()) return false;
  const DisplayObject* stage = &Runtime::instance().stage();
  for (const auto& w : views()) {
    auto view = w.lock();
    if (!view || view->stream != stream || view->discarded() || !view->effectivelyVisible()) continue;
    const DisplayObject* root = view.get();
    while (root->parent()) root = root->parent();
    if (root == stage) return true;
  }
  return false;
}

void reportFilmFailure(const std::string& path) {
  static std::set<std::string> reported;
  // The insertion succeeds only for a path not yet in the set, so repeated failures stay silent.
  if (reported.insert(path).second) std::cerr << "wetterkurs: cannot play film " << path << "\n";
}

}  // namespace wk
