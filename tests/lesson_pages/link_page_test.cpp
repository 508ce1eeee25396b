/*
 * Checks the links that sit in a page's animation: clicking one opens its address through the
 * host, and clicking its place too early opens nothing. The fixture starts the course; the tests
 * jump to a page, let time pass, find the link by name and read the host's list of opened
 * addresses.
 */
#include <gtest/gtest.h>

#include "support/course_fixture.h"

namespace {

using wktest::CourseFixture;

const std::string kLegend = "https://media.wetterkurs.de/norsavi/Legende_Wetterkarte.html";
const std::string kChecklist = "https://media.wetterkurs.de/norsavi/Checkliste_Wetter.html";

class LinkPage : public CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
    screen().jumpDirectTo("0500");
  }
  platform::DisplayPtr link(const std::string& name) {
    auto* animation = pageChild("animation");
    // Null both without an animation and before the link has appeared.
    return animation ? animation->childByName(name) : nullptr;
  }
};

TEST_F(LinkPage, TheLegendOpensOnceItsLinkHasAppeared) {
  screen().jumpDirectTo("7105");
  advance(10000);
  EXPECT_FALSE(link("_7105"));
  clickAt(510, 625);  // where the link will be
  EXPECT_TRUE(host.opened.empty());
  settle();
  auto button = link("_7105");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->buttonMode);
  click(*button);
  EXPECT_EQ(host.opened, std::vector<std::string>{kLegend});
}

TEST_F(LinkPage, TheChecklistIsLiveFromTheStart) {
  screen().jumpDirectTo("7210");
  advance(100);
  auto button = link("_7210");
  ASSERT_TRUE(button);
  click(*button);
  EXPECT_EQ(host.opened, std::vector<std::string>{kChecklist});
}

TEST_F(LinkPage, WithoutABrowserNothingChanges) {
  // Set before the click, so the attempt fails and must leave page and buttons alone.
  host.browserFails = true;
  screen().jumpDirectTo("7210");
  settle();
  auto before = buttons();
  click(*link("_7210"));
  EXPECT_TRUE(host.opened.empty());
  EXPECT_EQ(buttons(), before);
  EXPECT_EQ(screen().clipPage, "7210");
}

}  // namespace
