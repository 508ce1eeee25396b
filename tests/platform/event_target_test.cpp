/*
 * Checks when an event target calls its handlers and when it no longer does. A subscription is
 * known by event type, owner and key, and handlers run in the order they subscribed. The tests
 * record each call by name, let handlers add, remove or discard while a dispatch is running, and
 * then dispatch again to see what state was left behind. The owner's lifetime matters as much as
 * explicit removal: once an owner is discarded or destroyed, its handlers stay silent.
 */
#include "platform/event_target.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display_object.h"
#include "support/event_recorder.h"

namespace {

using platform::Event;
using platform::EventTarget;
using platform::Lifetime;
using wktest::EventRecorder;

// Adds nothing to Lifetime: an owner counts by its identity, so two of them are different
// subscribers even under the same key.
struct Owner : Lifetime {};

TEST(EventTarget, SubscribingAgainUnderTheSameOwnerAndKeyHasNoFurtherEffect) {
  EventTarget target;
  Owner a, b;
  EventRecorder rec;
  target.addListener("AUDIO_STOP", a, "onStop", [&](Event&) { rec.record("a.onStop"); });
  // The same handler again, even with another function, changes nothing.
  target.addListener("AUDIO_STOP", a, "onStop", [&](Event&) { rec.record("a.onStop (second)"); });
  // Changing any one of key, owner or event type makes a separate subscription, as this line and
  // the next two show.
  target.addListener("AUDIO_STOP", a, "onOther", [&](Event&) { rec.record("a.onOther"); });
  target.addListener("AUDIO_STOP", b, "onStop", [&](Event&) { rec.record("b.onStop"); });
  target.addListener("AUDIO_START", a, "onStop", [&](Event&) { rec.record("a.onStop for start"); });

  target.dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.fired({"a.onStop", "a.onOther", "b.onStop"}));

  // One removal undoes the subscription however often it was made.
  target.removeListener("AUDIO_STOP", a, "onStop");
  // Cleared so that the second list holds the calls of the second dispatch alone.
  rec.clear();
  target.dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.fired({"a.onOther", "b.onStop"}));
}

// Three handlers a, b, c of one owner, subscribed in that order to one event;
// `during` says what each does when called in the first dispatch.
struct DispatchCase {
  const char* name;
  // Keyed by handler name; a handler without an entry just records its call.
  std::map<std::string, std::function<void(EventTarget&, Owner&, EventRecorder&)>> during;
  // Expected calls, in order: here for the dispatch during which the actions run, below for a
  // plain one after it, which shows the subscriptions that remain.
  std::vector<std::string> first;
  std::vector<std::string> second;
};

// The handler keeps references to target, owner and recorder and the pointer to the flag, so all
// four must outlive the subscription. The flag is read at each call, which lets the test switch
// the actions off without subscribing anew.
void subscribe(EventTarget& t, Owner& o, EventRecorder& rec, const std::string& key,
               std::function<void(EventTarget&, Owner&, EventRecorder&)> action, const bool* firstRound) {
  t.addListener("CUE_POINT", o, key, [&t, &o, &rec, key, action, firstRound](Event&) {
    // Recorded before the action runs, so a handler that removes itself still appears in the list.
    rec.record(key);
    if (*firstRound && action) action(t, o, rec);
  });
}

void plain(EventTarget& t, Owner& o, EventRecorder& rec, const std::string& key) {
  // Static because the handler keeps its address after this function has returned; a local would
  // leave it pointing at a dead variable.
  static const bool kNever = false;
  subscribe(t, o, rec, key, nullptr, &kNever);
}

TEST(EventTarget, ADispatchCallsOnlyTheSubscriptionsThatExistedWhenItBeganAndAreStillSubscribed) {
  // A removal works at once, an addition from the next dispatch on. When a removes b, the running
  // dispatch gives a, c; when a subscribes d, d is first called in the second dispatch.
  std::vector<DispatchCase> cases = {
      {"a removes itself", {{"a", [](EventTarget& t, Owner& o, EventRecorder&) { t.removeListener("CUE_POINT", o, "a"); }}},
       {"a", "b", "c"}, {"b", "c"}},
      {"a removes b, which has not been called yet",
       {{"a", [](EventTarget& t, Owner& o, EventRecorder&) { t.removeListener("CUE_POINT", o, "b"); }}},
       {"a", "c"}, {"a", "c"}},
      {"c removes a, which was already called",
       {{"c", [](EventTarget& t, Owner& o, EventRecorder&) { t.removeListener("CUE_POINT", o, "a"); }}},
       {"a", "b", "c"}, {"b", "c"}},
      {"a removes all three",
       {{"a", [](EventTarget& t, Owner& o, EventRecorder&) { t.removeListenersOf(o); }}}, {"a"}, {}},
      {"a subscribes d", {{"a", [](EventTarget& t, Owner& o, EventRecorder& r) { plain(t, o, r, "d"); }}},
       {"a", "b", "c"}, {"a", "b", "c", "d"}},
      {"a removes itself and subscribes itself again",
       {{"a",
         [](EventTarget& t, Owner& o, EventRecorder& r) {
           // Removing and subscribing again loses the old place: a moves behind c, and the running
           // dispatch does not call it a second time.
           t.removeListener("CUE_POINT", o, "a");
           plain(t, o, r, "a");
         }}},
       {"a", "b", "c"}, {"b", "c", "a"}},
      {"a removes b and subscribes b again",
       {{"a",
         [](EventTarget& t, Owner& o, EventRecorder& r) {
           // The new b did not exist when the dispatch began, so it is passed over now although
           // the old b was still waiting for its turn. The second dispatch calls it last.
           t.removeListener("CUE_POINT", o, "b");
           plain(t, o, r, "b");
         }}},
       {"a", "c"}, {"a", "c", "b"}},
      {"b subscribes a, which is still subscribed",
       {{"b", [](EventTarget& t, Owner& o, EventRecorder& r) { plain(t, o, r, "a"); }}}, {"a", "b", "c"},
       {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventTarget target;
    Owner owner;
    EventRecorder rec;
    bool firstRound = true;
    for (const char* key : {"a", "b", "c"}) {
      auto it = c.during.find(key);
      // Subscribed in the fixed order a, b, c, which the expected lists rely on, not in the order
      // of the map.
      subscribe(target, owner, rec, key, it == c.during.end() ? nullptr : it->second, &firstRound);
    }
    target.dispatch("CUE_POINT");
    EXPECT_TRUE(rec.fired(c.first));
    // Without this the actions would run again and change the subscriptions that the second
    // dispatch is meant to show.
    firstRound = false;
    rec.clear();
    target.dispatch("CUE_POINT");
    EXPECT_TRUE(rec.fired(c.second));
  }
}

TEST(EventTarget, ADispatchStartedInsideAHandlerSeesRemovalsAndTheOuterDispatchHonoursThem) {
  EventTarget target;
  Owner owner;
  EventRecorder rec;
  int depth = 0;
  target.addListener("NAVIGATION", owner, "a", [&](Event&) {
    rec.record("a");
    // Only the very first call dispatches again, which keeps the nesting at two levels. The
    // counter is not reset, so the later dispatch runs a just once.
    if (depth++ == 0) target.dispatch("NAVIGATION");
  });
  target.addListener("NAVIGATION", owner, "b", [&](Event&) {
    rec.record("b");
    target.removeListener("NAVIGATION", owner, "b");
  });
  target.dispatch("NAVIGATION");
  // The inner dispatch calls a and b; b is then gone for the outer one.
  EXPECT_TRUE(rec.fired({"a", "a", "b"}));
  rec.clear();
  target.dispatch("NAVIGATION");
  EXPECT_TRUE(rec.fired({"a"}));
}

TEST(EventTarget, ADiscardedOwnersSubscriptionsAreNeverCalled) {
  EventTarget target;
  EventRecorder rec;
  auto early = platform::make<platform::Container>("early");
  auto late = platform::make<platform::Container>("late");
  auto child = platform::make<platform::Container>("child");
  // The child is attached so that discarding its parent reaches it too, without a call on the
  // child itself.
  late->addChild(child);
  target.addListener("AUDIO_STOP", *early, "h", [&](Event&) {
    rec.record("early");
    late->discard();  // also ends the child's subscriptions
  });
  // Subscribed after early, so both late and child are still waiting when early's handler discards
  // them.
  target.addListener("AUDIO_STOP", *late, "h", [&](Event&) { rec.record("late"); });
  target.addListener("AUDIO_STOP", *child, "h", [&](Event&) { rec.record("child"); });
  {
    // Destroyed at the end of the block, before the dispatch, without removing its subscription
    // itself.
    Owner gone;
    target.addListener("AUDIO_STOP", gone, "h", [&](Event&) { rec.record("destroyed owner"); });
  }
  target.dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.fired({"early"}));

  // A discarded owner cannot subscribe its way back either.
  target.addListener("AUDIO_STOP", *late, "again", [&](Event&) { rec.record("late again"); });
  rec.clear();
  // The handler of early discards late a second time here, which must do no harm.
  target.dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.fired({"early"}));
  EXPECT_FALSE(target.hasListener("AUDIO_STOP", *late, "h"));
}

TEST(EventTarget, AnOwnerMadeWhereAGoneOwnerLivedDoesNotInheritItsSubscription) {
  EventTarget target;
  EventRecorder rec;
  // Raw storage with Owner's size and alignment, so that both owners are certain to have the same
  // address.
  alignas(Owner) unsigned char place[sizeof(Owner)];
  auto* first = new (place) Owner;
  target.addListener("AUDIO_STOP", *first, "h", [&](Event&) { rec.record("first"); });
  // Ends the first owner's life while its memory stays. A target that told owners apart by address
  // alone would take the second for the first and ignore its subscription.
  first->~Owner();
  auto* second = new (place) Owner;
  // Same address, same key: a new subscription, not a duplicate of the dead one.
  target.addListener("AUDIO_STOP", *second, "h", [&](Event&) { rec.record("second"); });
  target.dispatch("AUDIO_STOP");
  EXPECT_TRUE(rec.fired({"second"}));
  // Objects built in raw storage are not destroyed automatically, so the destructor is called by
  // hand.
  second->~Owner();
}

TEST(EventTarget, StoppingAnEventAtOnceSkipsTheRemainingHandlers) {
  EventTarget target;
  Owner owner;
  EventRecorder rec;
  target.addListener("CLICK", owner, "lock", [&](Event& e) {
    rec.record("lock");
    // Stops handlers on the same target as well, not just those further up.
    e.stopImmediatePropagation();
  });
  target.addListener("CLICK", owner, "other", [&](Event&) { rec.record("other"); });
  target.dispatch("CLICK");
  EXPECT_TRUE(rec.fired({"lock"}));
}

}  // namespace
