#include <gtest/gtest.h>

#include <sstream>

#include "artwork/page_parts.h"
#include "lesson_clip_fixture.h"
#include "narration/narration_table.h"
#include "platform/text_field.h"
#include "support/course_fixture.h"

namespace {

using platform::Clip;
using platform::DisplayObject;

// What a learner would see of a subtree: every object's place, look, frame
// and text.
void describe(const DisplayObject& o, std::ostringstream& out) {
  if (!o.visible) return;
  out << o.name << '@' << o.x << ',' << o.y << ',' << o.alpha << ',' << o.scaleX << ',' << o.scaleY;
  if (auto* c = dynamic_cast<const Clip*>(&o)) out << '#' << c->currentFrame();
  if (auto* t = dynamic_cast<const platform::TextField*>(&o)) out << '"' << t->text();
  out << '[';
  for (const auto& child : o.children()) describe(*child, out);
  out << ']';
}
std::string look(const DisplayObject& o) {
  std::ostringstream out;
  describe(o, out);
  return out.str();
}

const velkaro::AudioEntry* row(const std::string& code) {
  for (const auto& r : velkaro::narrationTable()) {
    if (r.audio == code) return &r;
  }
  return nullptr;
}

class LessonAnimations : public wktest::LessonClipFixture {};

TEST_F(LessonAnimations, EveryCueOfThePageMovesItsAnimationVisibly) {
  const char* pages[] = {"1000", "2100", "2110", "2115", "2120", "2125", "3100", "4300", "4305", "4315", "4325",
                         "4400", "4410", "4415", "4425", "4440", "4445", "4450", "4455", "4460", "5200", "5205",
                         "5235", "6100", "6105", "6125", "6210", "6235", "6423", "6300", "7105", "7210"};
  for (const char* code : pages) {
    SCOPED_TRACE(code);
    std::string symbol;
    for (const auto& p : artwork::pageParts(code)) {
      if (p.name == "animation") symbol = p.symbol;
    }
    ASSERT_FALSE(symbol.empty());
    const auto* r = row(code);
    unsigned cues = r ? static_cast<unsigned>(r->cues.size()) : 0;
    unsigned labels = std::max(cues, r ? r->end : 0u);
    auto clip = show(symbol);
    std::string before = look(*clip);
    for (unsigned k = 1; k <= labels; ++k) {
      std::string label = "_" + std::to_string(k);
      ASSERT_TRUE(clip->hasLabel(label)) << label;
      ASSERT_TRUE(clip->gotoAndStop(label));
      std::string after = look(*clip);
      EXPECT_NE(after, before) << label << " changes nothing";
      before = after;
    }
    // Cue frames are in the order of the cues.
    for (unsigned k = 2; k <= labels; ++k) {
      EXPECT_LT(*clip->frameOf("_" + std::to_string(k - 1)), *clip->frameOf("_" + std::to_string(k)));
    }
    clip->discard();
  }
}

class TemperatureProfile : public wktest::CourseFixture {};

TEST_F(TemperatureProfile, EachPageStartsTheDiagramWhereThePreviousOneLeftIt) {
  start();
  screen().jumpDirectTo("0500");
  screen().jumpDirectTo("2100");
  auto diagram = [this] {
    Clip* t = pageChild("animation")->clipChild("temperatur");
    return t ? t->currentLabel() + "@" + std::to_string(t->currentFrame()) : std::string("none");
  };
  EXPECT_EQ(diagram(), "@1");
  const char* pages[] = {"2110", "2115", "2120", "2125"};
  const char* ends[] = {"_7@70", "_13@620", "_15@930", "_17@970", "_17@970"};
  for (int i = 0; i < 5; ++i) {
    settle();
    std::string end = diagram();
    EXPECT_EQ(end, ends[i]) << screen().clipPage;
    if (i == 4) break;
    press("navNEXT");
    ASSERT_EQ(screen().clipPage, pages[i]);
    EXPECT_EQ(diagram(), end) << pages[i];
  }
  // Stopped early, a page still leaves the diagram at its own end.
  screen().jumpDirectTo("2110");
  advance(3000);
  press("navHALT");
  EXPECT_EQ(diagram(), "_13@620");
}

}  // namespace

namespace {

// 3100 speaks of the ground taking the light in: every ray of the sun, at
// the end of its way, touches the ground, and all of them land on it.
TEST_F(LessonAnimations, EverySunRayOf3100EndsOnTheGround) {
  auto page = show("3100");
  auto ground = page->childByName("ground");
  ASSERT_NE(ground, nullptr);
  platform::Rect g = ground->windowBounds();
  auto move = page->clipChild("move");
  ASSERT_NE(move, nullptr);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE("shine" + std::to_string(k));
    auto* ray = move->clipChild("shine" + std::to_string(k));
    ASSERT_NE(ray, nullptr);
    ray->gotoLastAndStop();
    auto line = ray->childByName("ray");
    ASSERT_NE(line, nullptr);
    platform::Rect r = line->windowBounds();
    // The ray runs down to the right; its lower end is its tip.
    EXPECT_NEAR(r.bottom(), g.y, 4);
    EXPECT_GE(r.right(), g.x);
    EXPECT_LE(r.right(), g.right());
  }
}

}  // namespace
