// The panel half of the index menu: a panel that slides in from the left
// edge and shows the course as a collapsible tree with a status icon per row.
#include <algorithm>
#include <cmath>

#include "course_index/index_menu.h"
#include "platform/event.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/shape.h"
#include "platform/text_field.h"

namespace velkaro {

using namespace platform;

namespace {

constexpr const char* kGroup = "group";
constexpr const char* kSmartMove = "smartMove";
constexpr double kIndent[] = {10, 25, 40, 55, 70, 85};
constexpr Rgb kRowText = 0xFFFFFF;
constexpr Rgb kLine = 0x000000;

// Deeper rows than the table knows share its last indent.
double indentOf(unsigned level) { return kIndent[std::min<std::size_t>(level, std::size(kIndent) - 1)]; }

double roundHalfUp(double v) { return std::floor(v + 0.5); }

bool reached(double position, double end) { return std::floor(position) == end || std::ceil(position) == end; }

const char* iconFor(bool highlighted, const std::string& status) {
  if (highlighted) return "WorkStateIconCurrent";
  if (status == WorkState::kCompleted) return "WorkStateIconCompleted";
  if (status == WorkState::kIncomplete) return "WorkStateIconPartial";
  if (status == WorkState::kFailed) return "WorkStateIconFailed";
  return "WorkStateIconToDo";
}

// A row's click area: invisible at rest, lit under the pointer and while
// pressed. Its handlers belong to the area, so they end with the tree.
std::shared_ptr<Shape> rowButton(const std::string& target, double w, std::function<void()> selected) {
  auto area = std::make_shared<Shape>();
  area->name = target;
  area->rect(0, 0, w, IndexMenu::kRowHeight, fill(IndexMenu::colorOver));
  area->alpha = 0;
  area->mouseEnabled = true;
  area->buttonMode = true;
  struct Lit {
    bool over = false;
    bool pressed = false;
  };
  auto lit = std::make_shared<Lit>();
  Shape* self = area.get();
  auto show = [self, lit] { self->alpha = lit->over || lit->pressed ? 1 : 0; };
  area->addListener(events::kRollOver, *area, "lit", [lit, show](Event&) {
    lit->over = true;
    show();
  });
  area->addListener(events::kRollOut, *area, "lit", [lit, show](Event&) {
    lit->over = false;
    show();
  });
  area->addListener(events::kMouseDown, *area, "lit", [lit, show](Event&) {
    lit->pressed = true;
    show();
  });
  Runtime::instance().stage().addListener(events::kReleaseAnywhere, *area, "lit:" + target, [lit, show](Event&) {
    lit->pressed = false;
    show();
  });
  area->onClick([selected = std::move(selected)](Event&) { selected(); });
  return area;
}

}  // namespace

void IndexMenu::constructPanel() {
  const PanelGeometry& g = geometry_;
  auto background = makeRect(g.left, g.top, g.width, g.height, colorBack);
  background->name = "background";
  // The shown panel covers the page: a click on it must not reach beneath.
  background->mouseEnabled = true;
  addChild(background);

  tab_ = std::make_shared<Container>("tab");
  tab_->buttonMode = true;
  tab_->mouseChildren = false;
  tab_->onClick([this](Event&) { moveTheMenu(); });
  addChild(tab_);
  // Text is measured by the host; a model built without one has no screen.
  if (Runtime::exists()) layoutTab();
}

void IndexMenu::layoutTab() {
  const PanelGeometry& g = geometry_;
  auto label = std::make_shared<TextField>(tabLabel_, TextFormat{"Arial", 14, colorOver, true});
  label->name = "label";
  label->mouseEnabled = false;
  const double textW = label->textWidth();
  const double textH = label->textHeight();
  // The field's own height, taken before it is turned.
  const double fieldH = textH + 2 * kTextGutter;
  // The inner plate leaves a one-pixel border of the outer one on the tab's
  // right and bottom edges.
  tab_->addChild(makeRect(g.left + g.width, g.top, textH + 15, textW + 9, colorOver));
  tab_->addChild(makeRect(g.left + g.width, g.top, textH + 14, textW + 8, colorBack));
  label->rotation = 90;
  label->x = g.left + g.width + fieldH + 2;
  label->y = g.top + 2;
  tab_->addChild(label);
}

void IndexMenu::moveTheMenu() {
  if (!isVisible()) return;
  if (x < 0) {
    showTheMenu();
  } else {
    hideTheMenu();
  }
}

void IndexMenu::showTheMenu() {
  if (currentRow()) {
    showTree(currentIndex);
  } else {
    drawTheMenu();
  }
  slideTo(0);
}

void IndexMenu::hideTheMenu() {
  slideTo(-geometry_.width);
  clearTheMenu();
}

void IndexMenu::slideTo(double endX) {
  slide_.endX = roundHalfUp(endX);
  // A slide still running only takes the new end, so a hide in the frame of
  // a show (or the reverse) ends where the last call asked.
  if (slide_.running) return;
  slide_.endY = roundHalfUp(y);
  slide_.factor = 0.5;
  if (x == slide_.endX && y == slide_.endY) return;
  slide_.running = true;
  Runtime::instance().onTick(*this, kSmartMove, [this] { smartMove(); });
}

void IndexMenu::smartMove() {
  if (!slide_.running) return;
  x += roundHalfUp(slide_.endX - x) * slide_.factor;
  y += roundHalfUp(slide_.endY - y) * slide_.factor;
  if (reached(x, slide_.endX) && reached(y, slide_.endY)) {
    x = slide_.endX;
    y = slide_.endY;
    slide_.running = false;
    Runtime::instance().offTick(*this, kSmartMove);
  }
}

void IndexMenu::showTree(int index) {
  IndexList& rows = *list_;
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return;
  for (IndexEntry& row : rows) {
    if (row.type == kGroup) row.tree = false;
  }
  IndexEntry& start = rows[static_cast<std::size_t>(index)];
  if (start.type == kGroup) start.tree = true;
  unsigned reachedLevel = start.level;
  for (int i = index - 1; i >= 0 && reachedLevel > 0; --i) {
    IndexEntry& row = rows[static_cast<std::size_t>(i)];
    if (row.type == kGroup && row.level < reachedLevel) {
      row.tree = true;
      reachedLevel = row.level;
    }
  }
  drawTheMenu();
}

void IndexMenu::menuSelection(const std::string& target) {
  int found = findRow(target);
  if (found < 0) return;
  IndexEntry& row = (*list_)[static_cast<std::size_t>(found)];
  if (row.type == kGroup) {
    if (row.tree) {
      row.tree = false;
      drawTheMenu();
    } else {
      showTree(found);
    }
    return;
  }
  // The page change already slides the panel out, this row's tree with it;
  // the hide covers a model whose jumps nobody shows.
  jumpThisIndex(target);
  hideTheMenu();
}

void IndexMenu::clearTheMenu() {
  if (!tree_) return;
  auto old = std::move(tree_);
  tree_.reset();
  old->discard();
}

void IndexMenu::drawTheMenu() {
  clearTheMenu();
  const PanelGeometry& g = geometry_;
  auto tree = std::make_shared<Container>("tree");
  // Gaps between the rows fall through to the panel's background.
  tree->mouseEnabled = false;
  auto lines = std::make_shared<Shape>();
  lines->name = "connectors";

  const IndexList& rows = *list_;
  unsigned groupLevel = 0;
  bool showing = true;
  bool connectorFromTop = true;
  double lineY = g.top + 10;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const IndexEntry& row = rows[i];
    if (!row.active) continue;
    if (row.level <= groupLevel) {
      groupLevel = row.level;
      showing = true;
    }
    if (!showing) continue;
    const bool group = row.type == kGroup;
    if (group) {
      groupLevel = row.level;
      showing = row.tree;
    }
    const bool isCurrent = static_cast<int>(i) == currentIndex;
    const bool highlighted = isCurrent || (group && !row.tree && row.current);
    const double x0 = indentOf(row.level) + g.left;

    auto label = std::make_shared<TextField>(row.label, TextFormat{"Verdana", 12, kRowText, false});
    label->name = "label:" + row.target;
    label->mouseEnabled = false;
    label->x = x0 + 40;
    label->y = lineY;
    const double textW = label->textWidth();

    if (highlighted) {
      auto mark = makeRect(0, 0, textW + 5, kRowHeight, colorCurr);
      mark->name = "highlight:" + row.target;
      mark->x = label->x;
      mark->y = lineY;
      tree->addChild(mark);
    }
    // The current row is where the learner stands: it takes no click.
    if (!isCurrent) {
      std::string target = row.target;
      auto area = rowButton(target, textW + 50, [this, target] { menuSelection(target); });
      area->x = x0 + 10;
      area->y = lineY;
      tree->addChild(area);
    }

    lines->line(x0, connectorFromTop ? lineY : lineY - 9, x0, lineY + 9, stroke(kLine, 1));
    connectorFromTop = false;
    if (group) {
      lines->line(x0, lineY + 9, x0 + 8, lineY + 9, stroke(kLine, 1));
      auto box = std::make_shared<Shape>();
      box->rect(x0 + 10, lineY + 4.5, 9, 9, fill(0xFFFFFF), stroke(kLine, 1));
      if (row.tree) {
        box->name = "minus:" + row.target;
        box->line(x0 + 13, lineY + 9, x0 + 17, lineY + 9, stroke(0x555555, 1.5));
        connectorFromTop = true;
      } else {
        box->name = "plus:" + row.target;
        box->line(x0 + 13, lineY + 9, x0 + 17, lineY + 9, stroke(0x222222, 1.5));
        box->line(x0 + 14.5, lineY + 6.5, x0 + 14.5, lineY + 11.5, stroke(0x222222, 1.5));
      }
      tree->addChild(box);
    } else {
      lines->line(x0, lineY + 9, x0 + 15, lineY + 9, stroke(kLine, 1));
    }

    tree->addChild(label);
    auto icon = Library::instance().create(iconFor(highlighted, row.status));
    icon->name = "icon:" + row.target;
    icon->x = x0 + 35;
    icon->y = lineY + 3;
    icon->mouseEnabled = false;
    icon->mouseChildren = false;
    tree->addChild(icon);

    lineY += kRowHeight;
  }
  tree->addChildAt(lines, 0);
  tree_ = tree;
  addChild(tree);
}

std::vector<std::string> IndexMenu::drawnTargets() const {
  std::vector<std::string> out;
  if (!tree_) return out;
  const std::string prefix = "label:";
  for (const auto& c : tree_->children()) {
    if (c->name.compare(0, prefix.size(), prefix) == 0) out.push_back(c->name.substr(prefix.size()));
  }
  return out;
}

}  // namespace velkaro
