#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clip_data.h"
#include "platform/display_object.h"

namespace platform {

// A timeline clip. Frames count from 1. A playing clip advances one frame per
// tick and continues at frame 1 after its last frame. Entering a frame, by
// playing or by a jump, first brings the children to what that frame places
// (a child leaving its span is discarded, one entering it is built fresh and
// runs its own first frame), then runs the frame's actions. A jump runs only
// the target frame's actions; showing the frame the clip stands on re-enters
// nothing. A clip sent elsewhere or discarded during an action runs none of
// that frame's remaining actions.
class Clip : public DisplayObject {
 public:
  explicit Clip(ClipDataPtr data);
  ~Clip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return data_->frames; }
  // The label of the current frame or the nearest labelled frame before it.
  std::string currentLabel() const;
  // The label placed exactly on the current frame, or "".
  std::string currentFrameLabel() const;
  std::optional<int> frameOf(const std::string& label) const { return data_->frameOf(label); }
  bool hasLabel(const std::string& label) const { return data_->frameOf(label).has_value(); }
  bool isPlaying() const { return playing_; }
  const ClipData& data() const { return *data_; }
  const std::string& symbol() const { return data_->symbol; }

  // Each returns false, and changes nothing, for a frame or label that the
  // clip does not have.
  bool gotoAndStop(int frame);
  bool gotoAndStop(const std::string& label);
  bool gotoAndPlay(int frame);
  bool gotoAndPlay(const std::string& label);
  void play();
  void stop();
  void gotoLastAndStop() { gotoAndStop(totalFrames()); }

  // Called by the runtime's tick while the clip plays.
  void advance();
  // Enters frame 1 if the clip has not yet shown a frame.
  void start();
  bool started() const { return frame_ > 0; }

 protected:
  void addFrameScript(int frame, std::function<void()> action);
  void addFrameScript(const std::string& label, std::function<void()> action);
  void onAdded() override;

 private:
  void enterFrame(int frame);
  void syncChildren(int frame);
  void setPlaying(bool on);
  bool validFrame(int f) const { return f >= 1 && f <= data_->frames; }

  struct LiveChild {
    std::weak_ptr<DisplayObject> object;
    // Valid while `object` has not expired; compared, never followed blindly.
    const DisplayObject* raw;
    std::size_t placement;
    // Where it stood among the children when last seen.
    std::size_t index;
  };
  // The live child's place among this clip's children, or -1 once it is gone.
  int liveIndex(LiveChild& lc) const;

  ClipDataPtr data_;
  int frame_ = 0;
  bool playing_ = true;
  unsigned long long generation_ = 0;
  std::map<int, std::vector<std::function<void()>>> scripts_;
  std::vector<LiveChild> live_;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace platform
