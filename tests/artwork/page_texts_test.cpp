#include "artwork/page_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "artwork/artwork.h"
#include "course_index/menu_structure.h"
#include "narration/narration_table.h"
#include "platform/clip.h"
#include "platform/library.h"
#include "platform/text_field.h"
#include "support/sim_fixture.h"

namespace {

struct LessonPage {
  std::string code;
  unsigned steps;  // 0: no cues, the whole text stands at once

  // A page without cues shows three paragraphs together.
  unsigned needed() const { return steps == 0 ? 3u : steps; }
};

// The narrated pages that show the generic step animation: every row with
// audio that is neither an exercise nor the film gallery.
std::vector<LessonPage> narratedLessonPages() {
  std::vector<LessonPage> pages;
  velkaro::MenuStructure structure("APP");
  for (const auto& row : *structure.getIndexList()) {
    if (!row.audio || (row.type != "normal" && row.type != "addon") || row.target == "1000") continue;
    unsigned steps = 0;
    const auto& table = velkaro::narrationTable();
    auto it = std::find_if(table.begin(), table.end(), [&](const auto& a) { return a.audio == row.target; });
    if (it != table.end()) steps = std::max(static_cast<unsigned>(it->cues.size()), it->end);
    pages.push_back({row.target, steps});
  }
  return pages;
}

std::size_t codePoints(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

TEST(PageTexts, EveryNarratedLessonPageHasRealTextForEachStep) {
  const auto pages = narratedLessonPages();
  ASSERT_FALSE(pages.empty());
  for (const auto& page : pages) {
    SCOPED_TRACE("page " + page.code);
    const unsigned needed = page.needed();
    const auto texts = artwork::lessonParagraphs(page.code, needed);
    // The fallback for a code the course does not know is the placeholder
    // wording, position by position.
    const auto placeholders = artwork::lessonParagraphs("no such page", needed);
    ASSERT_GE(texts.size(), needed);
    for (unsigned i = 0; i < needed; ++i) EXPECT_NE(texts[i], placeholders[i]) << "step " << i + 1;
  }
}

TEST(PageTexts, ParagraphsAreShortNonEmptyAndNotRepeatedOnAPage) {
  for (const auto& page : narratedLessonPages()) {
    SCOPED_TRACE("page " + page.code);
    const auto texts = artwork::lessonParagraphs(page.code, 0);
    std::set<std::string> seen;
    for (const auto& text : texts) {
      EXPECT_FALSE(text.empty());
      // Counted in characters, not bytes: umlauts take two bytes each.
      EXPECT_LE(codePoints(text), 140u) << text;
      EXPECT_TRUE(seen.insert(text).second) << "twice: " << text;
    }
  }
}

TEST(PageTexts, PlaceholderFillsUpToTheRequestedCount) {
  const auto texts = artwork::lessonParagraphs("no such page", 2);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_NE(texts[0], texts[1]);
  // A page with more text than asked for keeps all of it.
  EXPECT_EQ(artwork::lessonParagraphs("2300", 1).size(), 3u);
}

// The step animation gives each paragraph a fixed box whose size shrinks as a
// page has more steps; a paragraph that wraps past its box is cut off.
class PageTextLayout : public wktest::SimFixture {};

TEST_F(PageTextLayout, EveryShownParagraphFitsItsBox) {
  platform::Library library;
  artwork::registerChapterArt(library);
  for (const auto& page : narratedLessonPages()) {
    SCOPED_TRACE("page " + page.code);
    ASSERT_TRUE(library.has("Anim_" + page.code));
    auto anim = library.create("Anim_" + page.code);
    anim->gotoLastAndStop();
    const auto texts = artwork::lessonParagraphs(page.code, 0);
    const std::size_t shown = page.steps == 0 ? texts.size() : page.steps;
    for (std::size_t i = 1; i <= shown; ++i) {
      auto step = anim->childByName("step" + std::to_string(i));
      ASSERT_TRUE(step) << "step " << i;
      std::shared_ptr<platform::TextField> field;
      for (const auto& child : step->children()) {
        if (auto f = std::dynamic_pointer_cast<platform::TextField>(child)) field = f;
      }
      ASSERT_TRUE(field) << "step " << i;
      EXPECT_LE(field->textHeight() + 2 * platform::kTextGutter, field->contentBounds().height)
          << field->lines().size() << " lines: " << field->text();
    }
  }
}

}  // namespace
