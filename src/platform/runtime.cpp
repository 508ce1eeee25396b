/*
 * Moves the app one frame at a time: tick() advances the playing clips, then runs the per-frame
 * handlers, then steps the tweens, so handlers already see the clips' new frames. Clips enter
 * playing_ through registerPlaying, advancePlaying moves them, and tick() drops those that no
 * longer play. One global pointer serves instance(), so a second Runtime may not be made while the
 * first lives.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <cassert>

#include "platform/clip.h"
#include "platform/event_scope.h"
#include "platform/input_router.h"
#include "platform/tween.h"

namespace platform {

namespace {
Runtime* gRuntime = nullptr;
}

// gRuntime is set before the input router and the tween engine are built, so their constructors
// can already use instance().
Runtime::Runtime(Host& host) : host_(&host), stage_(std::make_shared<Container>("stage")) {
  assert(!gRuntime && "one runtime at a time");
  gRuntime = this;
  input_ = std::make_unique<InputRouter>(*stage_);
  tweens_ = std::make_unique<TweenEngine>();
}

Runtime::~Runtime() {
  // Discard the whole tree while the runtime still exists, so behaviours can
  // close what they opened.
  stage_->discard();
  gRuntime = nullptr;
}

Runtime& Runtime::instance() {
  assert(gRuntime);
  return *gRuntime;
}

bool Runtime::exists() { return gRuntime != nullptr; }

void Runtime::tick() {
  EventScope scope;
  ++ticks_;
  advancePlaying(nullptr);
  // A stopped clip leaves the list here and has to register again when it resumes.
  std::erase_if(playing_, [](const std::weak_ptr<DisplayObject>& w) {
    auto p = w.lock();
    return !p || p->discarded() || !static_cast<Clip*>(p.get())->isPlaying();
  });
  tickTarget_.dispatch(events::kEnterFrame);
  tweens_->step(now());
}

// Works on a snapshot of strong pointers, so a frame action may register clips or let go of one
// while the loop runs; a clip added meanwhile waits for the next call.
bool Runtime::advancePlaying(const DisplayObject* within) {
  // A clip that an earlier clip's frame action sends to another frame shows
  // that frame until the next tick, whatever its place in this list.
  std::vector<std::pair<std::shared_ptr<DisplayObject>, int>> playing;
  playing.reserve(playing_.size());
  for (auto& w : playing_) {
    auto p = w.lock();
    if (!p || (within && !within->contains(p.get()))) continue;
    int frame = static_cast<Clip*>(p.get())->currentFrame();
    playing.emplace_back(std::move(p), frame);
  }
  bool moved = false;
  for (auto& [obj, frame] : playing) {
    auto* clip = static_cast<Clip*>(obj.get());
    // If clip B stood on frame 3 in the snapshot and an earlier action sent it to 7, the frames
    // differ and B is not advanced.
    if (!clip->discarded() && clip->isPlaying() && clip->currentFrame() == frame) {
      clip->advance();
      moved = true;
    }
  }
  return moved;
}

// Ends early once a pass moves no clip. Stopped clips stay in playing_ until the next tick()
// clears them.
void Runtime::runFrames(const DisplayObject& within, int frames) {
  EventScope scope;
  for (int i = 0; i < frames && advancePlaying(&within); ++i) {
  }
}

void Runtime::onTick(const Lifetime& owner, const std::string& key, std::function<void()> fn) {
  tickTarget_.addListener(events::kEnterFrame, owner, key, [fn = std::move(fn)](Event&) { fn(); });
}

void Runtime::offTick(const Lifetime& owner, const std::string& key) {
  tickTarget_.removeListener(events::kEnterFrame, owner, key);
}

bool Runtime::hasTick(const Lifetime& owner, const std::string& key) const {
  return tickTarget_.hasListener(events::kEnterFrame, owner, key);
}

std::size_t Runtime::tickHandlerCount() const { return tickTarget_.listenerCount(); }

// The clip must already be owned by a shared_ptr, so this cannot be called from its constructor. A
// second registration is ignored, or playingCount would count the clip twice.
void Runtime::registerPlaying(Clip* clip) {
  auto self = clip->shared_from_this();
  for (auto& w : playing_) {
    if (w.lock() == self) return;
  }
  playing_.push_back(self);
}

std::size_t Runtime::playingCount() const {
  return static_cast<std::size_t>(std::count_if(playing_.begin(), playing_.end(), [](const auto& w) {
    auto p = w.lock();
    return p && !p->discarded() && static_cast<Clip*>(p.get())->isPlaying();
  }));
}

void Runtime::resize(int, int) {
  // Holds the stage until dispatch returns, even if a listener destroys this runtime.
  auto keep = stage_;
  stage_->dispatch(events::kResize);
}

}  // namespace platform
