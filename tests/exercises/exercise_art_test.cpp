// The exercise pages' artwork as the exercise classes rely on it.
#include <gtest/gtest.h>

#include <set>

#include "exercise_fixture.h"
#include "platform/library.h"

namespace {

using wktest::ExerciseFixture;

const char* kPages[] = {"2400", "2410", "3400", "3410", "3420", "4135", "4200", "4600", "4640",
                        "5215", "5230", "5400", "5420", "6500", "6510", "7310", "7315"};

class ExerciseArt : public ExerciseFixture {};

// A control that a frame change rebuilt would lose its state and its
// listeners, so every named child spans the whole exercise clip.
TEST_F(ExerciseArt, EveryControlSpansAllFramesAndTheExerciseLiesAtTheOrigin) {
  auto& lib = platform::Library::instance();
  for (const char* code : kPages) {
    SCOPED_TRACE(code);
    auto data = lib.data(std::string("Exercise_") + code);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->frames, 5);
    for (const auto& p : data->placements) {
      if (!p.symbol.empty()) {
        EXPECT_EQ(p.first, 1) << p.name;
        EXPECT_EQ(p.last, 5) << p.name;
      }
    }
    open(code);
    auto* e = exercise();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->x, 0);
    EXPECT_EQ(e->y, 0);
    EXPECT_EQ(e->scaleX, 1);
    EXPECT_EQ(e->scaleY, 1);
    for (const auto& c : e->children()) {
      if (c->name.rfind("signEval", 0) != 0) continue;
      auto* m = dynamic_cast<platform::Clip*>(c.get());
      ASSERT_NE(m, nullptr);
      EXPECT_TRUE(m->hasLabel("OK") && m->hasLabel("NOK")) << c->name;
      EXPECT_FALSE(c->mouseEnabled) << c->name;
    }
    if (auto drops = e->childByName("drops")) {
      EXPECT_EQ(drops->x, 0);
      EXPECT_EQ(drops->y, 0);
      EXPECT_EQ(drops->scaleX, 1);
      for (std::size_t k = 0; k < drops->numChildren(); ++k) {
        EXPECT_EQ(drops->childAt(k)->name, "drop" + std::to_string(k + 1));
      }
    }
  }
}

TEST_F(ExerciseArt, EachPlaceOn5215HasTheSizeOfThePiecesItAcceptsAndNoOther) {
  open("5215");
  const auto& key = dragDrop()->page().solution;
  auto size = [&](const std::string& path) {
    platform::Rect b = part(path)->boundsIn(exercise());
    return std::pair{b.width, b.height};
  };
  for (unsigned k = 1; k <= 8; ++k) {
    auto target = size("drops/drop" + std::to_string(k));
    std::set<unsigned> accepted(key[k - 1].begin(), key[k - 1].end());
    for (unsigned n = 1; n <= 8; ++n) {
      EXPECT_EQ(size("dd" + std::to_string(n)) == target, accepted.count(n) == 1) << "target " << k << " piece " << n;
    }
  }
}

TEST_F(ExerciseArt, TheScaleOf5420ReachesFrom100To900) {
  open("5420");
  platform::Rect b = part("sc")->windowBounds();
  EXPECT_EQ(b.x, 100);
  EXPECT_EQ(b.x + b.width, 900);
  EXPECT_TRUE(b.contains(550, 450));
}

}  // namespace
