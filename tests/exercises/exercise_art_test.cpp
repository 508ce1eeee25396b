// The exercise pages' artwork as the exercise classes rely on it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>
#include <set>

#include "artwork/picture_descriptions.h"
#include "exercise_fixture.h"
#include "platform/library.h"
#include "platform/shape.h"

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

// Only a piece of a place's size drops on it; the size must not give the
// answer away: each place takes its right pieces and some wrong one too.
TEST_F(ExerciseArt, EachPlaceOn5215TakesItsPiecesAndAWrongOneToo) {
  open("5215");
  const auto& key = dragDrop()->page().solution;
  auto size = [&](const std::string& path) {
    platform::Rect b = part(path)->boundsIn(exercise());
    return std::pair{b.width, b.height};
  };
  for (unsigned k = 1; k <= 8; ++k) {
    auto target = size("drops/drop" + std::to_string(k));
    std::set<unsigned> accepted(key[k - 1].begin(), key[k - 1].end());
    unsigned rightFits = 0, wrongFits = 0;
    for (unsigned n = 1; n <= 8; ++n) {
      if (size("dd" + std::to_string(n)) != target) continue;
      ++(accepted.count(n) ? rightFits : wrongFits);
    }
    EXPECT_EQ(rightFits, accepted.size()) << "target " << k;
    EXPECT_GT(wrongFits, 0u) << "target " << k;
  }
}

// The arrow a piece shows: its first line, in the piece's coordinates.
platform::Point arrowOf(platform::DisplayObject& piece) {
  auto card = piece.childByName("card");
  auto* shape = dynamic_cast<platform::Shape*>(card.get());
  if (!shape) return {0, 0};
  for (const auto& p : shape->primitives()) {
    if (p.kind == platform::Shape::Kind::Line) return {p.points[1].x - p.points[0].x, p.points[1].y - p.points[0].y};
  }
  return {0, 0};
}

TEST_F(ExerciseArt, TheArrowsThe5215KeyAcceptsShowHowAirFlowsAroundHighAndLow) {
  open("5215");
  const auto& key = dragDrop()->page().solution;
  auto centre = [&](const std::string& path) {
    platform::Rect b = part(path)->boundsIn(exercise());
    return platform::Point{b.x + b.width / 2, b.y + b.height / 2};
  };
  // The letters mark the centres; on the screen y grows downwards, so a
  // positive cross product of place and arrow turns clockwise.
  const platform::Point high{230, 400}, low{640, 400};
  ASSERT_LT(std::abs(centre("map").x - (high.x + low.x) / 2), 200);
  struct Flow {
    unsigned target;
    platform::Point around;
    double outward;    // sign of the radial part
    double clockwise;  // sign of the turn
  };
  // Near the ground, northern hemisphere: out of the high clockwise, into
  // the low anticlockwise.
  for (const Flow& f : {Flow{1, high, 1, 1}, Flow{3, high, 1, 1}, Flow{5, low, -1, -1}, Flow{7, low, -1, -1}}) {
    SCOPED_TRACE("target " + std::to_string(f.target));
    platform::Point at = centre("drops/drop" + std::to_string(f.target));
    platform::Point r{at.x - f.around.x, at.y - f.around.y};
    for (unsigned piece : key[f.target - 1]) {
      platform::Point d = arrowOf(*part("dd" + std::to_string(piece)));
      EXPECT_GT(f.outward * (r.x * d.x + r.y * d.y), 0) << "piece " << piece;
      EXPECT_GT(f.clockwise * (r.x * d.y - r.y * d.x), 0) << "piece " << piece;
    }
  }
  // Above the high the air sinks, above the low it rises.
  EXPECT_GT(arrowOf(*part("dd" + std::to_string(key[1][0]))).y, 0);
  EXPECT_LT(arrowOf(*part("dd" + std::to_string(key[7][0]))).y, 0);
}

// A screen reader names each arrow by the way it points on the screen.
TEST_F(ExerciseArt, The5215ArrowsAreNamedAsTheyAreDrawn) {
  open("5215");
  unsigned arrows = 0;
  for (unsigned n = 1; n <= 8; ++n) {
    std::string name(artwork::pictureDescription("Exercise_5215_dd" + std::to_string(n)));
    if (name.empty()) continue;  // a weather picture, named by its caption
    ++arrows;
    platform::Point d = arrowOf(*part("dd" + std::to_string(n)));
    SCOPED_TRACE(name);
    auto says = [&name](const char* word) { return name.find(word) != std::string::npos; };
    EXPECT_EQ(says("rechts"), d.x > 1);
    EXPECT_EQ(says("links"), d.x < -1);
    EXPECT_EQ(says("unten"), d.y > 1);
    EXPECT_EQ(says("oben"), d.y < -1);
    EXPECT_EQ(says("schräg"), std::abs(d.x) > 1 && std::abs(d.y) > 1);
  }
  EXPECT_EQ(arrows, 6u);
}

// The low of 6500 as drawn: its fronts are the two lines of its drawing,
// blue and red, and its signs the filled shapes of their colours.
TEST_F(ExerciseArt, The6500FrontsCarryTheirSignsOnTheSideTheyMoveTowards) {
  open("6500");
  auto low = part("low");
  ASSERT_NE(low, nullptr);
  const platform::Shape* drawing = nullptr;
  for (const auto& c : low->children()) {
    if (auto* s = dynamic_cast<const platform::Shape*>(c.get())) drawing = s;
  }
  ASSERT_NE(drawing, nullptr);
  constexpr unsigned kBlue = 0x2F6FD0, kRed = 0xD0342C, kSector = 0xFBE9E4;
  struct Line {
    platform::Point a, b;
  };
  std::optional<Line> cold, warm;
  std::vector<platform::Point> coldSigns, warmSigns, sector;
  auto centroid = [](const std::vector<platform::Point>& pts) {
    platform::Point c;
    for (const auto& p : pts) c = {c.x + p.x / pts.size(), c.y + p.y / pts.size()};
    return c;
  };
  for (const auto& p : drawing->primitives()) {
    if (p.kind == platform::Shape::Kind::Line && p.stroke) {
      if (p.stroke->color == kBlue) cold = Line{p.points[0], p.points[1]};
      if (p.stroke->color == kRed) warm = Line{p.points[0], p.points[1]};
    } else if (p.kind == platform::Shape::Kind::Polygon && p.fill) {
      if (p.fill->color == kBlue) coldSigns.push_back(centroid(p.points));
      if (p.fill->color == kRed) warmSigns.push_back(centroid(p.points));
      if (p.fill->color == kSector) sector = p.points;
    }
  }
  ASSERT_TRUE(cold && warm);
  ASSERT_FALSE(coldSigns.empty());
  ASSERT_FALSE(warmSigns.empty());
  ASSERT_FALSE(sector.empty());
  // Which side of a front a point lies on.
  auto side = [](const Line& l, platform::Point p) {
    double s = (l.b.x - l.a.x) * (p.y - l.a.y) - (l.b.y - l.a.y) * (p.x - l.a.x);
    return s > 0 ? 1 : (s < 0 ? -1 : 0);
  };
  platform::Point inSector = centroid(sector);
  // The warm sector lies between the fronts: every corner of it is on the
  // warm side of both, or on a front itself.
  const int warmOfCold = side(*cold, inSector);
  const int warmOfWarm = side(*warm, inSector);
  ASSERT_NE(warmOfCold, 0);
  ASSERT_NE(warmOfWarm, 0);
  for (const auto& corner : sector) {
    EXPECT_NE(side(*cold, corner), -warmOfCold) << corner.x << "," << corner.y;
    EXPECT_NE(side(*warm, corner), -warmOfWarm) << corner.x << "," << corner.y;
  }
  // The cold front moves into the warm sector, the warm front away from it,
  // into the cold air ahead.
  for (const auto& c : coldSigns) EXPECT_EQ(side(*cold, c), warmOfCold) << c.x << "," << c.y;
  for (const auto& c : warmSigns) EXPECT_EQ(side(*warm, c), -warmOfWarm) << c.x << "," << c.y;
}

TEST_F(ExerciseArt, TheScaleOf5420ReachesFrom100To900) {
  open("5420");
  platform::Rect b = part("sc")->windowBounds();
  EXPECT_EQ(b.x, 100);
  EXPECT_EQ(b.x + b.width, 900);
  EXPECT_TRUE(b.contains(550, 450));
}

}  // namespace
