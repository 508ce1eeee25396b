#include "platform/clip.h"

#include <algorithm>

#include "platform/library.h"
#include "platform/runtime.h"

namespace platform {

Clip::Clip(ClipDataPtr data) : data_(std::move(data)) {
  if (!data_) data_ = std::make_shared<ClipData>("", 1);
}

Clip::~Clip() = default;

std::string Clip::currentLabel() const {
  std::string best;
  int bestFrame = 0;
  for (const auto& [l, f] : data_->labels) {
    if (f <= frame_ && f > bestFrame) {
      best = l;
      bestFrame = f;
    }
  }
  return best;
}

std::string Clip::currentFrameLabel() const {
  for (const auto& [l, f] : data_->labels) {
    if (f == frame_) return l;
  }
  return "";
}

bool Clip::gotoAndStop(int frame) {
  if (!validFrame(frame)) return false;
  setPlaying(false);
  if (frame != frame_) enterFrame(frame);
  return true;
}

bool Clip::gotoAndStop(const std::string& label) {
  auto f = data_->frameOf(label);
  return f && gotoAndStop(*f);
}

bool Clip::gotoAndPlay(int frame) {
  if (!validFrame(frame)) return false;
  setPlaying(true);
  if (frame != frame_) enterFrame(frame);
  return true;
}

bool Clip::gotoAndPlay(const std::string& label) {
  auto f = data_->frameOf(label);
  return f && gotoAndPlay(*f);
}

void Clip::play() { setPlaying(true); }
void Clip::stop() { setPlaying(false); }

void Clip::setPlaying(bool on) {
  playing_ = on;
  if (on && !discarded() && Runtime::exists()) Runtime::instance().registerPlaying(this);
}

void Clip::advance() {
  if (!playing_ || discarded() || frame_ == 0) return;
  if (data_->frames <= 1) return;  // a one-frame clip has nothing to play
  enterFrame(frame_ >= data_->frames ? 1 : frame_ + 1);
}

void Clip::start() {
  if (frame_ != 0 || discarded()) return;
  enterFrame(1);
  if (playing_ && !discarded()) setPlaying(true);
}

void Clip::onAdded() { start(); }

void Clip::addFrameScript(int frame, std::function<void()> action) { scripts_[frame].push_back(std::move(action)); }

void Clip::addFrameScript(const std::string& label, std::function<void()> action) {
  if (auto f = data_->frameOf(label)) addFrameScript(*f, std::move(action));
}

void Clip::enterFrame(int frame) {
  auto keep = shared_from_this();
  frame_ = frame;
  unsigned long long gen = ++generation_;
  syncChildren(frame);
  if (discarded() || gen != generation_) return;
  if (data_->stopsOn(frame)) playing_ = false;
  auto it = scripts_.find(frame);
  if (it == scripts_.end()) return;
  auto actions = it->second;
  for (auto& action : actions) {
    action();
    if (discarded() || gen != generation_) return;
  }
}

void Clip::syncChildren(int frame) {
  const auto& placements = data_->placements;
  auto covers = [&](std::size_t p) { return placements[p].first <= frame && frame <= placements[p].last; };

  // Which placements keep the child they have; with no timeline child yet
  // (a page being built) there is nothing to record.
  std::vector<bool> used;
  auto placed = [&](std::size_t p) { return !used.empty() && used[p]; };
  if (!live_.empty()) {
    used.assign(placements.size(), false);
    std::vector<LiveChild> kept;
    kept.reserve(live_.size());
    std::vector<DisplayPtr> leaving;
    for (auto& lc : live_) {
      auto obj = lc.object.lock();
      if (!obj || obj->discarded() || obj->parent() != this) continue;
      std::size_t p = lc.placement;
      bool stays = covers(p) && !used[p];
      if (!stays && !placements[p].name.empty()) {
        // The same symbol under the same name on the new frame is the same child.
        for (std::size_t q = 0; q < placements.size(); ++q) {
          if (!used[q] && covers(q) && placements[q].name == placements[p].name &&
              placements[q].symbol == placements[p].symbol && !placements[q].make && !placements[p].make) {
            p = q;
            stays = true;
            break;
          }
        }
      }
      if (stays) {
        used[p] = true;
        kept.push_back({obj, obj.get(), p, lc.index});
      } else {
        leaving.push_back(obj);
      }
    }
    live_ = std::move(kept);
    for (auto& obj : leaving) obj->discard();
  }

  std::vector<DisplayPtr> fresh;
  // A clip that holds nothing yet (the usual case: a page being built)
  // simply stacks its children in the artwork's order.
  const bool empty = live_.empty() && numChildren() == 0;
  std::size_t entering = 0;
  for (std::size_t p = 0; p < placements.size(); ++p) {
    if (!placed(p) && covers(p)) ++entering;
  }
  live_.reserve(live_.size() + entering);
  fresh.reserve(entering);
  reserveChildren(numChildren() + entering);
  for (std::size_t p = 0; p < placements.size(); ++p) {
    if (placed(p) || !covers(p)) continue;
    const Placement& pl = placements[p];
    DisplayPtr obj = pl.make ? pl.make() : Library::instance().create(pl.symbol);
    if (!obj) continue;
    obj->name = pl.name;
    obj->x = pl.x;
    obj->y = pl.y;
    obj->scaleX = pl.scaleX;
    obj->scaleY = pl.scaleY;
    obj->alpha = pl.alpha;
    obj->visible = pl.visible;
    std::size_t at = numChildren();
    if (!empty) {
      // Timeline children keep the artwork's stacking among themselves and
      // stay beneath what code added above them.
      int above = -1;
      int below = -1;
      for (auto& lc : live_) {
        int idx = liveIndex(lc);
        if (idx < 0) continue;
        if (lc.placement < p) above = std::max(above, idx);
        if (lc.placement > p && (below < 0 || idx < below)) below = idx;
      }
      at = above >= 0 ? static_cast<std::size_t>(above + 1) : below >= 0 ? static_cast<std::size_t>(below) : 0;
    }
    insertChildQuietly(obj, at);
    at = std::min(at, numChildren() - 1);  // where it went
    if (!empty) {
      for (auto& lc : live_) {
        if (lc.index >= at) ++lc.index;  // moved up by the new child
      }
    }
    live_.push_back({obj, obj.get(), p, at});
    fresh.push_back(obj);
  }
  // Every new child is in place before the first of them runs its first frame.
  for (auto& obj : fresh) {
    if (obj->parent() == this && !obj->discarded()) obj->announceAdded();
    if (discarded()) return;
  }
}

int Clip::liveIndex(LiveChild& lc) const {
  // The remembered place is checked before it is trusted: code may have
  // reordered or removed children since it was taken.
  if (lc.object.expired()) return -1;
  const auto& kids = children();
  if (lc.index < kids.size() && kids[lc.index].get() == lc.raw) return static_cast<int>(lc.index);
  int idx = childIndex(lc.raw);
  if (idx >= 0) lc.index = static_cast<std::size_t>(idx);
  return idx;
}

}  // namespace platform
