// Texts that must not break between a number or a mark and its word: at
// whatever width they are laid out, no line ends with the number or the
// mark, and no line starts with the closing dots of a gap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "artwork/page_parts.h"
#include "course_screen/course_boot.h"
#include "platform/clip_data.h"
#include "platform/library.h"
#include "platform/text_field.h"
#include "support/sim_fixture.h"

namespace {

using namespace platform;

void fieldsIn(const DisplayPtr& node, std::vector<std::shared_ptr<TextField>>& out) {
  if (auto t = std::dynamic_pointer_cast<TextField>(node)) out.push_back(t);
  for (const auto& c : node->children()) fieldsIn(c, out);
}

// The text fields a clip draws in its placements of the given names.
std::vector<std::shared_ptr<TextField>> drawnTexts(const std::string& symbol, const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<TextField>> out;
  auto data = Library::instance().data(symbol);
  if (!data) return out;
  for (const auto& p : data->placements) {
    if (!p.make) continue;
    for (const auto& n : names) {
      if (p.name == n) fieldsIn(p.make(), out);
    }
  }
  return out;
}

bool endsWithDigit(const std::string& line) { return !line.empty() && line.back() >= '0' && line.back() <= '9'; }
bool endsWith(const std::string& line, const std::string& tail) {
  return line.size() >= tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0;
}

class LineBreaks : public wktest::SimFixture {
 protected:
  void SetUp() override { wk::registerCourse(); }
  // The course's registration is global: later tests of this program start
  // from nothing, as they would alone.
  void TearDown() override {
    Library::instance().clear();
    artwork::clearPageParts();
    SimFixture::TearDown();
  }
};

TEST_F(LineBreaks, NumbersMarksAndDotsKeepToTheirWords) {
  struct Case {
    const char* symbol;
    std::vector<std::string> parts;
  };
  const Case cases[] = {
      {"Exercise_6520", {"solution", "gap1", "gap2", "gap3", "gap4", "gap5", "gap6"}},
      {"Exercise_7300", {"solution", "gap1", "gap2", "gap3", "gap4", "gap5", "gap6"}},
      {"ChapterMenu", {"hint"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    auto fields = drawnTexts(c.symbol, c.parts);
    ASSERT_FALSE(fields.empty());
    for (auto& f : fields) {
      if (f->sizeMode() != TextField::Size::Fixed) continue;
      for (double w = 120; w <= 900; w += 17) {
        f->setFixedSize(w, 1000);
        for (const auto& line : f->lines()) {
          EXPECT_FALSE(endsWithDigit(line)) << "width " << w << ": " << line;
          EXPECT_FALSE(endsWith(line, "\u2713")) << "width " << w << ": " << line;
          EXPECT_NE(line.rfind("\u2026", 0), 0u) << "width " << w << ": " << line;
        }
      }
    }
  }
}

}  // namespace
