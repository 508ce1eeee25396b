/*
 * Drives the input router with simulated presses, moves, taps, keys and gestures and checks which
 * objects hear of them and in what order. A pointer event starts at the topmost object willing to
 * take it and bubbles through its parents to the stage; keys start at the focus, and gestures go
 * straight to the stage. Each test builds its scene on the fixture's stage, subscribes through a
 * shared recorder or a list of strings, and compares the whole sequence, so an extra event fails
 * as surely as a missing one. Expected positions are in window coordinates, with the containers'
 * offsets and scales worked in.
 */
#include "platform/input_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/film_view.h"
#include "platform/picture.h"
#include "platform/shape.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;
using wktest::EventRecorder;

// Gives "?" for a null target and for one that is not a display object, since the cast yields null
// in both cases.
std::string nameOf(const EventTarget* t) {
  auto* d = dynamic_cast<const DisplayObject*>(t);
  return d ? d->name : "?";
}

// Adds a recorder and a few helpers for building and watching a scene to the simulated host, its
// stage and its input router.
class InputTest : public wktest::SimFixture {
 protected:
  // Records "<object> <what>" for the given event types reaching `object`.
  void watch(DisplayObject& object, std::vector<std::pair<const char*, const char*>> types) {
    // Puts the object's name in front, so one recorder can follow several objects and its list
    // shows how their events interleave.
    for (auto [type, what] : types) rec.watch(object, type, object.name + " " + what);
  }
  void watchButtons(DisplayObject& object) {
    watch(object, {{events::kMouseDown, "down"}, {events::kMouseUp, "up"}, {events::kClick, "click"}});
  }
  // Hangs the object on the stage unless a parent is given, and returns it, so that a scene can be
  // built in one line per object. Later additions lie on top of earlier ones.
  std::shared_ptr<Container> add(std::shared_ptr<Container> object, DisplayObject* parent = nullptr) {
    (parent ? *parent : stage()).addChild(object);
    return object;
  }
  // Also passed as the owner of subscriptions, so that those can be removed together.
  EventRecorder rec;
};

struct ClickCase {
  const char* name;
  Point press;
  Point release;
  std::vector<std::string> events;
};

// A press and a release each go to whatever lies under them. The click follows the release, and
// only if both had the same target.
TEST_F(InputTest, AClickIsAPressAndAReleaseOnTheSameTarget) {
  auto a = add(box("a", 0, 0, 100, 100));
  auto b = add(box("b", 200, 0, 100, 100));
  watchButtons(*a);
  watchButtons(*b);
  rec.watch(stage(), events::kReleaseAnywhere, "release anywhere");
  // The boxes cover x 0..100 and 200..300, so x = 150 hits nothing. Coming to a with the button
  // already pressed gives "up" without a click. The points at 99.5 and 100.5 fix the edge to
  // within a pixel.
  std::vector<ClickCase> cases = {
      {"on a", {50, 50}, {60, 60}, {"a down", "a up", "a click", "release anywhere"}},
      {"pressed on a, released on b", {50, 50}, {250, 50}, {"a down", "b up", "release anywhere"}},
      {"pressed on a, released on nothing", {50, 50}, {150, 50}, {"a down", "release anywhere"}},
      {"pressed on nothing, released on a", {150, 50}, {50, 50}, {"a up", "release anywhere"}},
      {"pressed on a, released just inside its edge", {50, 50}, {99.5, 50}, {"a down", "a up", "a click", "release anywhere"}},
      {"pressed on a, released just outside its edge", {50, 50}, {100.5, 50}, {"a down", "release anywhere"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The objects and subscriptions serve all cases, so the record must start empty for each.
    rec.clear();
    pressAt(c.press.x, c.press.y);
    releaseAt(c.release.x, c.release.y);
    EXPECT_TRUE(rec.fired(c.events));
  }
}

TEST_F(InputTest, AClickCarriesTheStateOfControlAndShift) {
  auto menu = add(box("navMENU", 0, 0, 80, 40));
  std::vector<std::string> seen;
  menu->onClick([&](Event& e) {
    seen.push_back(std::string(e.ctrlKey ? "ctrl" : "-") + "+" + (e.shiftKey ? "shift" : "-"));
  });
  // The first flag is control, the second shift. All four combinations are tried, so a swapped or
  // stuck flag shows.
  for (Modifiers m : {Modifiers{false, false}, Modifiers{true, false}, Modifiers{false, true}, Modifiers{true, true}}) {
    clickAt(40, 20, m);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"-+-", "ctrl+-", "-+shift", "ctrl+shift"}));
}

TEST_F(InputTest, PointerEventsBubbleFromTheTargetToTheStage) {
  auto panel = add(make<Container>("panel"));
  panel->x = 100;
  auto button = add(box("button", 10, 10, 100, 50), panel.get());
  // The offsets add up: the icon covers window x 115..135 and y 15..35, inside the button at x
  // 110..210 and y 10..60.
  auto icon = add(box("icon", 5, 5, 20, 20), button.get());
  std::vector<std::string> seen;
  for (DisplayObject* o : {static_cast<DisplayObject*>(icon.get()), static_cast<DisplayObject*>(button.get()),
                           static_cast<DisplayObject*>(panel.get()), &stage()}) {
    // While the event climbs, the target stays the object that was hit and currentTarget names the
    // one whose handlers are running.
    o->addListener(events::kClick, rec, "seen", [&seen](Event& e) {
      seen.push_back(nameOf(e.target) + " at " + nameOf(e.currentTarget));
    });
  }
  clickAt(120, 20);
  EXPECT_EQ(seen, (std::vector<std::string>{"icon at icon", "icon at button", "icon at panel", "icon at stage"}));
  seen.clear();
  clickAt(150, 40);  // on the button, off the icon
  EXPECT_EQ(seen, (std::vector<std::string>{"button at button", "button at panel", "button at stage"}));
}

struct StopCase {
  const char* name;
  const char* type;
  // Chooses where the stopping handler sits, which decides how much of the way up is still heard.
  bool atButton;  // else at its parent
  std::vector<std::string> events;
};

TEST_F(InputTest, AnEventStoppedAtOnceReachesNothingAroundOrAboveIt) {
  // A stop ends the one event, not the whole gesture: after a stopped press the release still
  // climbs to the stage. In the cases where the press or the release is stopped, no click follows.
  // The general release announcement comes every time.
  std::vector<StopCase> cases = {
      {"press stopped at the button", events::kMouseDown, true,
       {"button down (stopper)", "button up", "panel up", "stage up", "release anywhere"}},
      {"release stopped at the button", events::kMouseUp, true,
       {"button down", "panel down", "stage down", "button up (stopper)", "release anywhere"}},
      {"click stopped at the button", events::kClick, true,
       {"button down", "panel down", "stage down", "button up", "panel up", "stage up", "button click (stopper)",
        "release anywhere"}},
      {"release stopped at the panel", events::kMouseUp, false,
       {"button down", "panel down", "stage down", "button up", "panel up (stopper)", "release anywhere"}},
      {"click stopped at the panel", events::kClick, false,
       {"button down", "panel down", "stage down", "button up", "panel up", "stage up", "button click",
        "panel click (stopper)", "release anywhere"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto panel = add(make<Container>("panel"));
    auto button = add(box("button", 0, 0, 100, 100), panel.get());
    DisplayObject& stopper = c.atButton ? static_cast<DisplayObject&>(*button) : *panel;
    // Wrapped in std::string so that the contents are compared and not the addresses of the two
    // character arrays.
    std::string what = c.type == std::string(events::kMouseDown) ? "down"
                       : c.type == std::string(events::kMouseUp) ? "up"
                                                                 : "click";
    // Must be subscribed before the watchers below. Handlers run in that order, so the stop then
    // silences the object's own watcher too, and "button down" is missing where "button down
    // (stopper)" appears.
    stopper.addListener(c.type, rec, "stopper", [&, label = stopper.name + " " + what](Event& e) {
      rec.record(label + " (stopper)");
      e.stopImmediatePropagation();
    });
    watchButtons(*button);
    watchButtons(*panel);
    watchButtons(stage());
    rec.watch(stage(), events::kReleaseAnywhere, "release anywhere");
    // Drops whatever was recorded while the scene was being built and by the case before.
    rec.clear();
    clickAt(50, 50);
    EXPECT_TRUE(rec.fired(c.events));
    // The stage lives on from case to case. The old panel would otherwise lie there with its
    // stopper, and the stage's own watchers would remain from the last round.
    panel->discard();
    stage().removeListenersOf(rec);
  }
}

TEST_F(InputTest, EveryReleaseIsAnnouncedOnTheStageOnceWithItsPosition) {
  auto a = add(box("a", 0, 0, 100, 100));
  std::vector<std::string> seen;
  stage().addListener(events::kReleaseAnywhere, rec, "h", [&](Event& e) {
    // Cut to whole numbers to keep the expected strings short; the points used have no fractions.
    seen.push_back(std::to_string(static_cast<int>(e.stageX)) + "," + std::to_string(static_cast<int>(e.stageY)));
  });
  // Keeps the ordinary release from ever reaching the stage, so the first entry can only come from
  // the separate announcement.
  a->addListener(events::kMouseUp, rec, "stop", [](Event& e) { e.stopImmediatePropagation(); });
  clickAt(50, 50);    // on a, whose release is stopped
  clickAt(500, 400);  // on nothing
  pressAt(50, 50);
  releaseAt(600, 10);  // dragged off
  EXPECT_EQ(seen, (std::vector<std::string>{"50,50", "500,400", "600,10"}));
}

TEST_F(InputTest, TheHitTestReturnsEveryDrawnItemUnderAPointAtAnyDepthTopmostFirst) {
  auto back = makeRect(0, 0, 600, 400, 0xFFFFFF);
  back->name = "back";
  stage().addChild(back);
  auto panel = add(make<Container>("panel"));
  panel->x = 100;
  panel->y = 100;
  // Doubles everything inside: panelBg covers window x and y 100..300, and a child's offset of 20
  // becomes 40.
  panel->scaleX = 2;
  panel->scaleY = 2;
  auto panelBg = makeRect(0, 0, 100, 100, 0xCCCCCC);
  panelBg->name = "panelBg";
  panel->addChild(panelBg);
  auto button = add(box("button", 20, 20, 30, 10), panel.get());
  // The box is a container whose drawing is its first child. The hit test lists the drawing, not
  // the container, so that is what needs a name.
  button->childAt(0)->name = "buttonArt";
  auto hidden = add(box("hidden", 20, 20, 30, 10), panel.get());
  hidden->childAt(0)->name = "hiddenArt";
  // Lies exactly over the button, so it would head the button's lists if invisible objects were
  // counted.
  hidden->visible = false;
  auto window = add(box("window", 400, 0, 100, 100));
  window->childAt(0)->name = "windowArt";
  // Cuts the box to its upper left quarter, window x 400..450 and y 0..50. The point (420, 70) is
  // inside the box but outside this part, so only "back" remains there.
  window->clipRect = Rect{0, 0, 50, 50};
  auto film = make<FilmView>(1, 60, 40);
  film->name = "film";
  film->x = 500;
  film->y = 300;
  stage().addChild(film);
  auto photo = make<Picture>(std::make_shared<Image>(20, 20));
  photo->name = "photo";
  photo->x = 520;
  photo->y = 310;
  stage().addChild(photo);
  // Without an image there is nothing to hit, although it lies above the film at the same
  // position.
  auto empty = make<Picture>();
  empty->name = "empty picture";
  empty->x = 500;
  empty->y = 300;
  stage().addChild(empty);
  auto outline = make<Shape>();
  outline->name = "outline";
  // Topmost over the whole area but without a fill, so it must not appear in any list.
  outline->rect(0, 0, 600, 400, std::nullopt, stroke(0));
  stage().addChild(outline);

  struct Case {
    Point at;
    std::vector<std::string> names;
  };
  // The button spans window x 140..200 and y 140..160.
  for (const auto& c : {Case{{150, 150}, {"buttonArt", "panelBg", "back"}},
                        Case{{199.5, 159.5}, {"buttonArt", "panelBg", "back"}},
                        Case{{200.5, 150}, {"panelBg", "back"}}, Case{{150, 160.5}, {"panelBg", "back"}},
                        Case{{120, 120}, {"panelBg", "back"}}, Case{{420, 20}, {"windowArt", "back"}},
                        Case{{420, 70}, {"back"}}, Case{{530, 320}, {"photo", "film", "back"}},
                        Case{{510, 320}, {"film", "back"}}, Case{{700, 20}, {}}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    std::vector<std::string> names;
    for (const auto& o : input().objectsUnderPoint(c.at.x, c.at.y)) names.push_back(o->name);
    EXPECT_EQ(names, c.names);
  }
}

struct TargetCase {
  const char* name;
  // Changes the flags of a freshly built scene; the pointer is then sent to a point that lies on
  // all three objects.
  std::function<void(DisplayObject& top, DisplayObject& inner, DisplayObject& beneath)> setup;
  const char* target;  // "" for none
};

TEST_F(InputTest, ThePointerGoesToTheTopmostObjectThatTakesIt) {
  // mouseEnabled decides whether an object takes the pointer itself, mouseChildren whether its
  // children may. When a child declines, its container is asked next, and what lies beneath gets
  // its turn only if the container declines too.
  std::vector<TargetCase> cases = {
      {"the top one", [](DisplayObject&, DisplayObject&, DisplayObject&) {}, "inner"},
      {"a child that takes no pointer input gives it to its container",
       [](DisplayObject&, DisplayObject& inner, DisplayObject&) { inner.mouseEnabled = false; }, "top"},
      {"a container that takes none lets it pass to what lies beneath",
       [](DisplayObject& top, DisplayObject& inner, DisplayObject&) {
         // Both flags are needed: with inner still willing, it would remain the target whatever
         // its container says about itself.
         top.mouseEnabled = false;
         inner.mouseEnabled = false;
       },
       "beneath"},
      {"a container that lets no child take it is the target itself",
       [](DisplayObject& top, DisplayObject&, DisplayObject&) { top.mouseChildren = false; }, "top"},
      {"a container taking none with no child taking it passes it beneath",
       [](DisplayObject& top, DisplayObject&, DisplayObject&) {
         top.mouseChildren = false;
         top.mouseEnabled = false;
       },
       "beneath"},
      {"a disabled container passes it beneath",
       [](DisplayObject& top, DisplayObject& inner, DisplayObject&) {
         // inner is switched off as well, so that the result depends on what the disabled
         // container does with the pointer.
         top.enabled = false;
         inner.mouseEnabled = false;
       },
       "beneath"},
      {"an invisible one is not there",
       [](DisplayObject& top, DisplayObject&, DisplayObject&) { top.visible = false; }, "beneath"},
      {"nothing takes it",
       [](DisplayObject& top, DisplayObject& inner, DisplayObject& beneath) {
         top.visible = false;
         // With top invisible, beneath is the last object that could take the pointer; once it
         // declines, nothing is left.
         beneath.mouseEnabled = false;
         (void)inner;
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto layer = add(make<Container>("layer"));
    // Otherwise the last case would end at the layer, because a container takes what its children
    // decline.
    layer->mouseEnabled = false;  // the layer itself never takes it here
    auto beneath = add(box("beneath", 0, 0, 100, 100), layer.get());
    auto top = add(box("top", 0, 0, 100, 100), layer.get());
    auto inner = add(box("inner", 10, 10, 50, 50), top.get());
    c.setup(*top, *inner, *beneath);
    // Asks the router directly first; the click below then has to arrive at the same object.
    auto target = input().targetAt(30, 30);
    EXPECT_EQ(target ? target->name : "", c.target);
    std::vector<std::string> clicked;
    for (auto* o : {static_cast<DisplayObject*>(beneath.get()), static_cast<DisplayObject*>(top.get()),
                    static_cast<DisplayObject*>(inner.get())}) {
      o->onClick([&clicked, o](Event& e) {
        // Clicks bubble, so a click on inner also reaches top's handler. The comparison keeps just
        // the object that was hit.
        if (e.target == o) clicked.push_back(o->name);
      });
    }
    clickAt(30, 30);
    // Tests the first character: an empty target name means that no object may have been clicked.
    EXPECT_EQ(clicked, *c.target ? std::vector<std::string>{c.target} : std::vector<std::string>{});
    // Takes the layer off the stage, so the next scene is not built on top of this one.
    layer->discard();
  }
}

TEST_F(InputTest, MovesRollOverAndOutOfObjectsAndTheirContainers) {
  auto a = add(box("a", 0, 0, 100, 100));
  auto icon = add(box("icon", 10, 10, 20, 20), a.get());
  auto b = add(box("b", 200, 0, 100, 100));
  for (DisplayObject* o : {static_cast<DisplayObject*>(a.get()), static_cast<DisplayObject*>(icon.get()),
                           static_cast<DisplayObject*>(b.get())}) {
    watch(*o, {{events::kRollOver, "over"}, {events::kRollOut, "out"}});
  }
  std::vector<std::string> moves;
  // Moves bubble as well, so this handler on a also hears those over the icon, and the target
  // tells them apart.
  a->addListener(events::kMouseMove, rec, "move", [&](Event& e) { moves.push_back(nameOf(e.target)); });
  struct Step {
    Point to;
    std::vector<std::string> events;
  };
  // Entering the icon does not leave a, because the icon is inside it. Going from the icon
  // straight to b leaves the icon first, then a, and enters b last. A move within the same object,
  // such as 50 to 60, gives no roll event.
  for (const auto& s : {Step{{50, 50}, {"a over"}}, Step{{60, 60}, {}}, Step{{20, 20}, {"icon over"}},
                        Step{{50, 50}, {"icon out"}}, Step{{20, 20}, {"icon over"}},
                        Step{{250, 50}, {"icon out", "a out", "b over"}}, Step{{150, 50}, {"b out"}},
                        Step{{160, 50}, {}}}) {
    SCOPED_TRACE(std::to_string(s.to.x) + "," + std::to_string(s.to.y));
    rec.clear();
    input().pointerMove(s.to.x, s.to.y);
    EXPECT_TRUE(rec.fired(s.events));
  }
  // Five entries for eight steps: the last three moves are outside a.
  EXPECT_EQ(moves, (std::vector<std::string>{"a", "a", "icon", "a", "icon"}));
}

TEST_F(InputTest, ADoubleTapGoesToTheObjectUnderIt) {
  auto panel = add(box("panel", 0, 0, 300, 300));
  auto info = add(box("info", 100, 100, 50, 50), panel.get());
  watch(*info, {{events::kDoubleClick, "double tap"}});
  watch(*panel, {{events::kDoubleClick, "double tap"}});
  // Like a click, the double tap goes to the topmost object and then up to its parent.
  input().doubleTap(120, 120);
  EXPECT_TRUE(rec.fired({"info double tap", "panel double tap"}));
  rec.clear();
  input().doubleTap(20, 20);
  // Beyond the panel's 300 by 300, so it adds nothing to the list.
  input().doubleTap(400, 400);
  EXPECT_TRUE(rec.fired({"panel double tap"}));
}

TEST_F(InputTest, ADraggedObjectFollowsThePointerWithinItsRectangle) {
  auto area = add(make<Container>("area"));
  area->x = 50;
  area->y = 50;
  auto piece = add(box("piece", 100, 100, 40, 40), area.get());
  // Grabbed 10 px into the piece; its position may range over x 0..200, y 0..100.
  piece->addListener(events::kMouseDown, rec, "drag",
                     [&](Event&) { input().startDrag(piece, Rect{0, 0, 200, 100}); });
  // The drop hangs on the stage's announcement, which comes wherever the pointer is released.
  stage().addListener(events::kReleaseAnywhere, rec, "drop", [&](Event&) { input().stopDrag(); });
  // The piece begins at window 150, its own 100 plus the area's 50, so this press is 10 px inside
  // it on both axes.
  pressAt(160, 160);
  struct Step {
    Point pointer;
    Point piece;
  };
  // The piece follows at pointer - 50 - 10, then is held within the rectangle: 170 gives 110,
  // while 261 would give 201 and is held at 200. The grab offset survives being held: at 259 the
  // piece moves back to 199 at once, and at the low end it waits at 0 until the pointer passes 60.
  for (const auto& s : {Step{{170, 140}, {110, 80}}, Step{{260, 160}, {200, 100}}, Step{{261, 161}, {200, 100}},
                        Step{{259, 159}, {199, 99}}, Step{{40, 40}, {0, 0}}, Step{{60, 60}, {0, 0}},
                        Step{{61, 61}, {1, 1}}}) {
    SCOPED_TRACE(std::to_string(s.pointer.x) + "," + std::to_string(s.pointer.y));
    input().pointerMove(s.pointer.x, s.pointer.y);
    EXPECT_EQ(piece->x, s.piece.x);
    EXPECT_EQ(piece->y, s.piece.y);
  }
  // The release at 100 puts the piece at 100 - 50 - 10 = 40, and the drag is over when the call
  // returns.
  input().pointerUp(100, 100);
  EXPECT_EQ(piece->x, 40) << "the release itself still moves it";
  EXPECT_EQ(input().dragged(), nullptr);
  input().pointerMove(150, 150);
  EXPECT_EQ(piece->x, 40) << "it stops following after the drop";
}

TEST_F(InputTest, ADragFollowsThePointerInItsParentsScale) {
  auto area = add(make<Container>("area"));
  area->scaleX = 2;
  area->scaleY = 2;
  auto piece = add(box("piece", 10, 10, 20, 20), area.get());
  // The pointer is pressed before the drag begins, so the piece has a grab point to keep. Drawn at
  // double size it covers window 20..60, and 30 lies inside.
  pressAt(30, 30);
  input().startDrag(piece);
  // The pointer moves by 20 and 40 in the window, which is 10 and 20 in the parent's doubled
  // scale: the piece goes from (10, 10) to (20, 30).
  input().pointerMove(50, 70);
  EXPECT_EQ(piece->x, 20);
  EXPECT_EQ(piece->y, 30);
}

TEST_F(InputTest, KeyPressesGoToTheFocusAndBubbleToTheStage) {
  auto panel = add(make<Container>("panel"));
  auto field = add(box("field", 0, 0, 100, 20), panel.get());
  std::vector<std::string> seen;
  for (DisplayObject* o : {static_cast<DisplayObject*>(field.get()), static_cast<DisplayObject*>(panel.get()),
                           &stage()}) {
    o->addListener(events::kKeyDown, rec, "key", [&seen, o](Event& e) {
      seen.push_back(o->name + ":" + std::to_string(e.keyCode) + "/" + std::to_string(e.charCode) +
                     (e.ctrlKey ? "+ctrl" : "") + (e.shiftKey ? "+shift" : ""));
    });
  }
  // The key code and the character code are separate values and must both arrive unchanged and
  // unswapped.
  input().key(65, 97);
  EXPECT_EQ(seen, (std::vector<std::string>{"stage:65/97"})) << "without a focus the stage takes it";
  seen.clear();
  input().setFocus(field);
  input().key(13, 0, Modifiers{true, true});
  EXPECT_EQ(seen, (std::vector<std::string>{"field:13/0+ctrl+shift", "panel:13/0+ctrl+shift", "stage:13/0+ctrl+shift"}));

  // A focus that has left the screen passes the keys to the stage.
  for (bool discard : {false, true}) {
    SCOPED_TRACE(discard ? "discarded" : "removed");
    // The variable keeps the object alive, so the focus is lost because f left the stage and not
    // because it was destroyed.
    auto f = add(box("f", 0, 0, 10, 10), panel.get());
    input().setFocus(f);
    if (discard) {
      f->discard();
    } else {
      f->removeFromParent();
    }
    seen.clear();
    input().key(32);
    // The panel, f's former parent, hears nothing either, although its key handler is still
    // subscribed.
    EXPECT_EQ(seen, (std::vector<std::string>{"stage:32/0"}));
    // The stale focus is given up, not just passed over for this one key.
    EXPECT_EQ(input().focus(), nullptr);
  }
}

TEST_F(InputTest, GesturesGoToTheStageWithTheirPhaseAndMeasures) {
  std::vector<std::string> seen;
  // Tenfold before cutting to a whole number, so one decimal is kept: a factor of 1.5 shows as 15,
  // the neutral 1 as 10.
  auto show = [](double v) { return std::to_string(static_cast<int>(v * 10)); };
  for (const char* type : {events::kSwipe, events::kZoom, events::kPan}) {
    stage().addListener(type, rec, "g", [&seen, &show](Event& e) {
      seen.push_back(e.type + " " + e.phase + " @" + show(e.stageX) + "," + show(e.stageY) + " d" + show(e.offsetX) +
                     "," + show(e.offsetY) + " f" + show(e.factorX) + "," + show(e.factorY));
    });
  }
  // Covers the point of the swipe, so its silence shows that the gesture is not sent to the object
  // under it.
  auto panel = add(box("panel", 0, 0, 500, 500));
  rec.watch(*panel, events::kSwipe, "panel saw a swipe");
  input().swipe(300, 200, -120);
  input().zoom("begin", 400, 300);
  input().zoom("update", 400, 300, 1.5, 1.5);
  input().pan("update", 12, -4);
  input().pan("end");
  // Measures that were not given keep neutral values: an empty phase for the swipe, a factor of 1
  // without a zoom, position 0,0 for a pan. The swipe's -120 is a horizontal offset.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "GESTURE_SWIPE  @3000,2000 d-1200,0 f10,10",
                      "GESTURE_ZOOM begin @4000,3000 d0,0 f10,10",
                      "GESTURE_ZOOM update @4000,3000 d0,0 f15,15",
                      "GESTURE_PAN update @0,0 d120,-40 f10,10",
                      "GESTURE_PAN end @0,0 d0,0 f10,10",
                  }));
  EXPECT_TRUE(rec.nothingFired());
}

}  // namespace
