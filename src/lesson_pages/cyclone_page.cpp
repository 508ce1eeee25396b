#include "lesson_pages/cyclone_page.h"

#include "lesson_pages/air_mass.h"
#include "lesson_pages/cyclone.h"

namespace wk {

CyclonePage::CyclonePage(platform::ClipDataPtr data, Kind kind)
    : LessonClip(std::move(data)), drift_(*this, kind == Kind::AirMasses ? 0.5 : 1.0) {
  if (kind == Kind::AirMasses) {
    at(1, [this] { stop(); });
    at(6, [this] {
      if (Cyclone* z = cyclone()) z->record();
    });
    // The cyclone follows the page's own steps through its stages.
    for (int f = 11; f <= 41; f += 5) at(f, [this] { shows("zyklone", currentLabel()); });
    at(51, [this] { driftTo(Season::Summer); });
    at(56, [this] { driftTo(Season::Winter); });
    at(61, [this] {
      driftTo(Season::Transition);
      playsOn("zyklone");
    });
    // Reached by the narration's last cue and by HALT: a drift still on its
    // way would otherwise carry the cyclone off its place, and the next
    // pass would record the wrong one.
    at(65, [this] { settleAtTransition("_12"); });
  } else {
    at(1, [this] {
      // A later pass (REDO) starts from the place of the first one.
      drift_.end();
      if (Cyclone* z = cyclone()) {
        if (z->recorded()) {
          z->putAtTransition();
        } else {
          z->record();
        }
      }
      shows("zyklone", "_8");
      stop();
    });
    at(6, [this] { driftTo(Season::Summer); });
    at(11, [this] { driftTo(Season::Winter); });
    at(16, [this] {
      driftTo(Season::Transition);
      playsOn("zyklone");
    });
    at(20, [this] {
      settleAtTransition("_12");
      stop();
    });
  }
}

Cyclone* CyclonePage::cyclone() const { return dynamic_cast<Cyclone*>(kid("zyklone")); }

void CyclonePage::driftTo(Season season) {
  Cyclone* z = cyclone();
  if (!z) return;
  // A jump past the recording frame takes the place the cyclone has now.
  if (!z->recorded()) z->record();
  const auto& p = z->positions();
  platform::Point target = season == Season::Summer ? p.summer : season == Season::Winter ? p.winter : p.transition;
  drift_.start(z->shared_from_this(), target);
  for (const char* mass : {"warm", "kalt"}) {
    auto* m = dynamic_cast<AirMass*>(z->kid(mass));
    if (!m) continue;
    if (season == Season::Summer) {
      m->sommer();
    } else if (season == Season::Winter) {
      m->winter();
    } else {
      m->normal();
    }
  }
}

void CyclonePage::settleAtTransition(const std::string& label) {
  drift_.end();
  shows("zyklone", label);
  if (Cyclone* z = cyclone()) {
    if (!z->recorded()) z->record();
    z->putAtTransition();
  }
}

void CyclonePage::onDiscard() { drift_.end(); }

}  // namespace wk
