// Every text of the course fits the box it is laid out in: the detector on
// small cases, then the artwork and the whole course walk.
#include "console/text_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/console.h"
#include "course_screen/course_screen.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "platform/text_field.h"
#include "support/console_fixture.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;

std::string listing(const std::vector<wk::TextOverflow>& found) {
  std::string out;
  for (const auto& o : found) out += wk::overflowJson(o) + "\n";
  return out;
}

class TextFitDetector : public wktest::SimFixture {};

TEST_F(TextFitDetector, FindsTheFieldsWhoseLinesLeaveTheirBox) {
  // The simulated host measures 0.55 of the size a character and 1.2 of it
  // a line; every field keeps a 2-pixel gutter on each side.
  const TextFormat f{"Roboto", 20, 0, false};
  struct Case {
    const char* what;
    std::string text;
    TextField::Size size;
    double w, h;
    bool wrap;
    double rotation;
    bool hidden;
    double alpha;
    bool overflows;
  };
  const Case cases[] = {
      {"one line fits to the pixel", "abcdefghij", TextField::Size::Fixed, 114, 28, true, 0, false, 1, false},
      {"one pixel too narrow for a word", "abcdefghij", TextField::Size::Fixed, 113, 28, true, 0, false, 1, true},
      {"wrapped lines below the box", "abc abc abc", TextField::Size::Fixed, 50, 60, true, 0, false, 1, true},
      {"the same lines in a box high enough", "abc abc abc", TextField::Size::Fixed, 50, 76, true, 0, false, 1, false},
      {"an unwrapped line too long", "abc abc abc", TextField::Size::Fixed, 50, 200, false, 0, false, 1, true},
      {"a text sized to itself never", "abc abc abc abc abc", TextField::Size::Auto, 0, 0, false, 0, false, 1, false},
      {"a quarter turn lays out in its own box", "abcdefghij", TextField::Size::Fixed, 114, 28, true, 90, false, 1, false},
      {"and is cut by it", "abcdefghij", TextField::Size::Fixed, 113, 28, true, 90, false, 1, true},
      {"hidden", "abcdefghij", TextField::Size::Fixed, 20, 20, true, 0, true, 1, false},
      {"transparent", "abcdefghij", TextField::Size::Fixed, 20, 20, true, 0, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto holder = make<Container>("holder");
    auto field = make<TextField>(c.text, f, c.size, c.w, c.h);
    field->name = "field";
    field->setWordWrap(c.wrap);
    field->rotation = c.rotation;
    // Hiding the holder hides the field with it.
    holder->visible = !c.hidden;
    holder->alpha = c.alpha;
    holder->addChild(field);
    auto found = wk::overflowsIn(*holder, "here");
    ASSERT_EQ(found.size(), c.overflows ? 1u : 0u) << listing(found);
    if (c.overflows) {
      EXPECT_EQ(found[0].where, "here");
      EXPECT_EQ(found[0].path, "holder/field");
      EXPECT_EQ(found[0].text, c.text);
    }
  }
}

TEST_F(TextFitDetector, FindsANumberPartedFromItsUnitAtALineBreak) {
  // 11 pixels a character: a box of 130 holds "Es sind 100" but not one
  // character more, 90 holds "bis \u221290".
  const TextFormat f{"Roboto", 20, 0, false};
  struct Case {
    const char* what;
    const char* text;
    double w;
    const char* split;  // null for none
  };
  const Case cases[] = {
      {"a per cent sign on the next line", "Es sind 100 % Feuchte", 130, "100 / %"},
      {"held by a no-break space", "Es sind 100\u00a0% Feuchte", 130, nullptr},
      {"a decimal number and its unit", "Es sind 5,5 km hoch", 130, "5,5 / km"},
      {"a sign and degrees", "bis \u221290 \u00b0C kalt", 90, "\u221290 / \u00b0C"},
      {"a unit that ends the sentence", "Es sind 100 %.", 130, "100 / %."},
      {"a word after the number is no unit", "Seite 100 und mehr", 130, nullptr},
      {"a line the author ended", "Es sind 100\n% Feuchte", 130, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto field = make<TextField>(c.text, f, TextField::Size::Fixed, c.w, 200);
    field->name = "field";
    field->setWordWrap(true);
    auto found = wk::overflowsIn(*field, "here");
    std::vector<std::string> splits;
    for (const auto& o : found) {
      if (!o.split.empty()) splits.push_back(o.split);
    }
    if (c.split) {
      EXPECT_EQ(splits, std::vector<std::string>{c.split}) << listing(found);
      ASSERT_FALSE(found.empty());
      EXPECT_NE(wk::overflowJson(found[0]).find("\"split\":\"here\""), std::string::npos) << wk::overflowJson(found[0]);
    } else {
      EXPECT_TRUE(splits.empty()) << listing(found);
    }
  }
}

class CourseTextFit : public wktest::ConsoleFixture {};

TEST_F(CourseTextFit, EveryTextOfTheArtworkFitsItsBox) {
  auto found = wk::artworkOverflows(Library::instance());
  EXPECT_TRUE(found.empty()) << listing(found);
}

TEST_F(CourseTextFit, EveryTextTheCourseShowsFitsItsBox) {
  auto found = wk::courseOverflows(*console_);
  EXPECT_TRUE(found.empty()) << listing(found);
}

TEST_F(CourseTextFit, TheWalkSeesWhatAPageShowsWhileItRuns) {
  // A text too long for its box, put on page 2110 as it is shown.
  wk::CourseScreen::pageShownObserver() = [this](const std::string& code) {
    if (code != "2110") return;
    auto field = make<TextField>("viel zu lang für diesen Kasten", TextFormat{"Roboto", 20, 0, false},
                                 TextField::Size::Fixed, 60, 30);
    field->name = "planted";
    console_->screen().movie()->addChild(field);
  };
  auto found = wk::courseOverflows(*console_, "2100", "2115");
  // The code's own child outlives its page within the theme's clip.
  ASSERT_FALSE(found.empty()) << listing(found);
  EXPECT_EQ(found[0].where, "2110");
  EXPECT_NE(found[0].path.find("planted"), std::string::npos) << found[0].path;
}

}  // namespace
