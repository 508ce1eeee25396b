#pragma once

namespace platform::gestures {

// How far and how fast touches must go to count as a gesture, the same in
// every host.
// A touch that moves no farther than this (window pixels) is still a tap.
inline constexpr double kTapSlop = 12;
// A second tap this close to the first, within kDoubleTapMs, is a double tap.
inline constexpr double kDoubleTapSlop = 30;
inline constexpr double kDoubleTapMs = 400;
// A one-finger flick turns the page when it covers this distance within
// this time.
inline constexpr double kSwipeMinDistance = 50;
inline constexpr double kSwipeMaxMs = 800;

}  // namespace platform::gestures
