#include "shell/accessibility_tree.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_set>

#include "artwork/picture_descriptions.h"
#include "course_index/index_menu.h"
#include "course_screen/caption_strip.h"
#include "course_screen/course_screen.h"
#include "course_screen/focus_ring.h"
#include "exercises/combo_button.h"
#include "exercises/drag_drop_exercise.h"
#include "exercises/multiple_choice_exercise.h"
#include "exercises/pulldown_exercise.h"
#include "exercises/single_choice_exercise.h"
#include "narration/audio_manager.h"
#include "platform/clip.h"
#include "platform/input_router.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {

constexpr int kSpace = 32;
constexpr int kEnter = 13;
constexpr int kUp = 38;
constexpr int kDown = 40;
constexpr int kHeaderId = 1;
// A scale is read as this many stretches, each one choice.
constexpr int kScaleParts = 8;
// Parts whose tops lie this close read as one line.
constexpr double kLineTolerance = 12;
// Deep enough for any page's nesting of rows and columns.
constexpr int kCutDepth = 16;
// How far below a scale or above a field its label may lie.
constexpr double kLabelReach = 60;

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool endsWith(const std::string& s, const char* p) {
  std::string q(p);
  return s.size() >= q.size() && s.compare(s.size() - q.size(), q.size(), q) == 0;
}
// The number after a prefix ("sc3" gives 3); 0 when the rest is no number.
unsigned numberAfter(const std::string& s, std::size_t prefix) {
  if (s.size() <= prefix) return 0;
  unsigned n = 0;
  for (std::size_t i = prefix; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return 0;
    n = n * 10 + static_cast<unsigned>(s[i] - '0');
  }
  return n;
}

// Line breaks and runs of blanks read as one space.
std::string spoken(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char ch : text) {
    if (ch == '\n' || ch == '\r' || ch == '\t' || ch == ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += ch;
  }
  return out;
}

void appendWords(std::string& to, const std::string& words) {
  if (words.empty()) return;
  if (!to.empty()) to += ' ';
  to += words;
}

std::string symbolOf(const DisplayObject& o) {
  auto* clip = dynamic_cast<const Clip*>(&o);
  return clip ? clip->symbol() : std::string();
}

// What the artwork says a picture shows: a symbol's own description, or
// that of a picture drawn into a clip under a name.
std::string_view descriptionOf(const DisplayObject& o) {
  if (auto d = artwork::pictureDescription(symbolOf(o)); !d.empty()) return d;
  if (o.name.empty() || !o.parent()) return {};
  std::string parent = symbolOf(*o.parent());
  return parent.empty() ? std::string_view() : artwork::pictureDescription(parent + "/" + o.name);
}

// The texts shown inside a control, in tree order, and else the first
// description the artwork gives a picture inside it.
void textsOf(const DisplayObject& o, std::string& out) {
  if (!o.visible) return;
  if (auto* tf = dynamic_cast<const TextField*>(&o)) appendWords(out, spoken(tf->text()));
  for (const auto& c : o.children()) textsOf(*c, out);
}
std::string describedInside(const DisplayObject& o) {
  if (!o.visible) return "";
  if (auto d = descriptionOf(o); !d.empty()) return std::string(d);
  for (const auto& c : o.children()) {
    if (auto d = describedInside(*c); !d.empty()) return d;
  }
  return "";
}

const char* workStateWords(const std::string& status) {
  if (status == velkaro::WorkState::kCompleted) return "erledigt";
  if (status == velkaro::WorkState::kIncomplete) return "begonnen";
  if (status == velkaro::WorkState::kFailed) return "nicht bestanden";
  return "offen";
}

}  // namespace

// One pass over what is shown, in reading order.
struct AccessibilityTree::Walk {
  AccessibilityTree& tree;
  CourseScreen& screen;
  std::vector<AccessibleNode> out;
  std::unordered_set<const DisplayObject*> live;
  const DisplayObject* carried = nullptr;
  const DisplayObject* focused = nullptr;
  DisplayObject* action = nullptr;

  // The window's stage: where the host lays its mirror over the picture.
  Rect boundsOf(const DisplayObject& o) const { return o.windowBounds(); }

  // The right-or-wrong mark `signEval<n>` of the exercise, as a state bit.
  unsigned markState(unsigned n) const {
    if (!action) return 0;
    Clip* mark = action->clipChild(n == 0 ? "signEval" : "signEval" + std::to_string(n));
    if (!mark || !mark->effectivelyVisible()) return 0;
    std::string label = mark->currentLabel();
    return label == "OK" ? kRight : label == "NOK" ? kWrong : 0;
  }

  AccessibleNode& add(const DisplayObject& o, AccessibleRole role, std::string name) {
    AccessibleNode n;
    n.id = tree.idFor(&o);
    n.role = role;
    n.name = std::move(name);
    n.bounds = boundsOf(o);
    out.push_back(std::move(n));
    return out.back();
  }

  void header() {
    AccessibleNode n;
    n.id = kHeaderId;
    n.role = AccessibleRole::Heading;
    std::string title;
    Rect bounds;
    for (const char* f : {"indexChapter", "indexModul", "indexTheme"}) {
      auto tf = screen.child<TextField>(f);
      if (!tf || !tf->effectivelyVisible() || spoken(tf->text()).empty()) continue;
      // "2." and its chapter read as one; the theme follows after a dash.
      appendWords(title, (title.empty() || title.back() == '.' ? "" : "– ") + spoken(tf->text()));
      bounds = bounds.united(boundsOf(*tf));
    }
    if (screen.indexMenu && screen.indexList && screen.indexMenu->currentIndex >= 0 &&
        static_cast<std::size_t>(screen.indexMenu->currentIndex) < screen.indexList->size()) {
      const auto& row = (*screen.indexList)[static_cast<std::size_t>(screen.indexMenu->currentIndex)];
      if (row.target == screen.clipPage && !row.label.empty()) {
        appendWords(title, (title.empty() ? "" : "– ") + spoken(row.label));
      }
    }
    if (!screen.clipPage.empty()) appendWords(title, "(Seite " + screen.clipPage + ")");
    n.name = title;
    n.bounds = bounds;
    out.push_back(std::move(n));
  }

  // A row's click area in the index panel; while the panel slides in its
  // rows are there but take no press yet.
  bool isIndexRow(const DisplayObject& o) const {
    return screen.indexMenu && o.buttonMode && o.parent() && o.parent()->parent() == screen.indexMenu.get();
  }

  bool isOption(const DisplayObject& o) const {
    const std::string& nm = o.name;
    return nm == "sc" || (startsWith(nm, "sc") && numberAfter(nm, 2) > 0) || (startsWith(nm, "mc") && numberAfter(nm, 2) >= 11) ||
           (startsWith(nm, "dd") && numberAfter(nm, 2) > 0);
  }

  // One answer on a scale: its stretches are the options, each named by
  // its place and the nearest label under the scale.
  void scale(const DisplayObject& o, SingleChoiceExercise& sc) {
    const bool isLive = live.count(&o) > 0;
    const Rect b = boundsOf(o);
    const Rect local = o.localBounds();
    std::string what = describedInside(o);
    if (what.empty()) what = "Skala";
    const unsigned chosen = sc.userAction.empty() ? 0 : sc.userAction[0];
    for (int k = 1; k <= kScaleParts; ++k) {
      AccessibleNode n;
      n.id = tree.idFor(&o, k);
      n.role = AccessibleRole::Radio;
      n.name = what + ", Stelle " + std::to_string(k) + " von " + std::to_string(kScaleParts);
      n.bounds = {b.x + b.width * (k - 1) / kScaleParts, b.y, b.width / kScaleParts, b.height};
      n.actions = isLive ? kActivate : 0;
      n.states = isLive ? 0 : kDisabled;
      // The answer is an x in the exercise's own space, where the scale sits.
      const double from = o.x + (local.x + local.width * (k - 1) / kScaleParts) * o.scaleX;
      const double to = o.x + (local.x + local.width * k / kScaleParts) * o.scaleX;
      if (chosen > 0 && chosen >= from && chosen < to) n.states |= kChecked | markState(0);
      if (&o == focused) n.states |= kFocused;
      out.push_back(std::move(n));
    }
  }

  void scaleLabels(std::size_t first) {
    for (std::size_t i = first; i < out.size(); ++i) {
      if (tree.partOf(out[i].id) == 0) continue;
      const Rect& b = out[i].bounds;
      const AccessibleNode* best = nullptr;
      double bestGap = 0;
      for (std::size_t t = first; t < out.size(); ++t) {
        const Rect& r = out[t].bounds;
        if (out[t].role != AccessibleRole::Text || r.y < b.bottom() - 1 || r.y > b.bottom() + kLabelReach) continue;
        double gap = std::abs((r.x + r.width / 2) - (b.x + b.width / 2));
        if (!best || gap < bestGap) {
          best = &out[t];
          bestGap = gap;
        }
      }
      if (best) out[i].description = "nahe " + best->name;
    }
  }

  void control(const DisplayObject& o) {
    if (auto* sc = dynamic_cast<SingleChoiceExercise*>(action);
        sc && o.name == "sc" && sc->page().kind == SingleChoicePage::Kind::Scale) {
      scale(o, *sc);
      return;
    }
    const bool isLive = live.count(&o) > 0;
    std::string name = describedInside(o);
    if (name.empty()) textsOf(o, name);
    AccessibleRole role = AccessibleRole::Button;
    unsigned states = isLive ? 0 : kDisabled;
    unsigned actions = isLive ? kActivate : 0;
    std::string description;
    const std::string& nm = o.name;
    if (startsWith(nm, "sc") || startsWith(nm, "mc")) {
      role = AccessibleRole::Radio;
      states |= choiceState(o);
      if (startsWith(nm, "mc")) description = "Frage " + std::to_string(numberAfter(nm, 2) / 10);
    } else if (startsWith(nm, "dd") && numberAfter(nm, 2) > 0) {
      role = AccessibleRole::Draggable;
      actions = isLive ? kPickUp : 0;
      if (&o == carried) states = (states & ~kDisabled) | kGrabbed;
      states |= pieceState(numberAfter(nm, 2));
    } else if (o.parent() && o.parent()->name == "drops") {
      role = AccessibleRole::DropTarget;
      actions = isLive ? kDrop : 0;
      states |= targetState(o);
    } else if (screen.captions && &o == screen.captions->toggleButton().get()) {
      if (screen.captions->on()) states |= kChecked;
    } else if (screen.indexMenu && o.parent() == screen.indexMenu.get()) {
      // The panel's tab slides it in and out; its painted word is "MENU".
      // It tells where the panel is going: sliding out, it is closed.
      name = "Inhaltsverzeichnis";
      const auto& panel = *screen.indexMenu;
      states |= kExpandable | ((panel.sliding() ? panel.slideEndX() : panel.x) >= 0 ? kExpanded : 0u);
    } else if (o.parent() && screen.indexMenu && o.parent()->parent() == screen.indexMenu.get()) {
      // A row of the index panel: its label lies beside the click area.
      if (auto label = std::dynamic_pointer_cast<TextField>(o.parent()->childByName("label:" + nm))) {
        name = spoken(label->text());
      }
      for (const auto& row : *screen.indexList) {
        if (row.target != nm) continue;
        description = workStateWords(row.status);
        if (row.type == "group") states |= kExpandable | (row.tree ? kExpanded : 0u);
      }
    }
    if (&o == focused) states |= kFocused;
    if (name.empty()) name = nm;
    auto& n = add(o, role, name);
    n.states = states;
    n.actions = actions;
    n.description = description;
  }

  unsigned choiceState(const DisplayObject& o) const {
    const std::string& nm = o.name;
    if (auto* sc = dynamic_cast<SingleChoiceExercise*>(action); sc && startsWith(nm, "sc")) {
      unsigned n = numberAfter(nm, 2);
      if (n == 0 || n > sc->userAction.size()) return 0;
      return sc->userAction[n - 1] == 1 ? kChecked | markState(n) : markState(n);
    }
    if (auto* mc = dynamic_cast<MultipleChoiceExercise*>(action); mc && startsWith(nm, "mc")) {
      unsigned q = numberAfter(nm, 2) / 10, opt = numberAfter(nm, 2) % 10;
      if (q == 0 || q > mc->userAction.size()) return 0;
      return mc->userAction[q - 1] == opt ? kChecked | markState(q) : 0;
    }
    return 0;
  }

  unsigned targetState(const DisplayObject& target) const {
    auto* dd = dynamic_cast<DragDropExercise*>(action);
    if (!dd) return 0;
    auto k = static_cast<unsigned>(target.parent()->childIndex(&target) + 1);
    return markState(dd->page().kind == DragDropPage::Kind::Targets ? k : 0);
  }

  unsigned pieceState(unsigned piece) const {
    auto* dd = dynamic_cast<DragDropExercise*>(action);
    if (!dd) return 0;
    for (std::size_t k = 0; k < dd->dropped.size(); ++k) {
      if (dd->dropped[k] != piece) continue;
      return markState(dd->page().kind == DragDropPage::Kind::Targets ? static_cast<unsigned>(k + 1) : 0);
    }
    return 0;
  }

  void comboBox(const DisplayObject& box) {
    auto* pd = dynamic_cast<PulldownExercise*>(action);
    velkaro::ComboButton* combo = nullptr;
    unsigned gap = 0;
    for (unsigned n = 1; pd && n <= PulldownExercise::kGaps; ++n) {
      if (pd->combo(n) && pd->combo(n)->current().get() == &box) {
        combo = pd->combo(n);
        gap = n;
      }
    }
    auto btn = box.childByName("btn");
    const bool isLive = btn && live.count(btn.get()) > 0;
    auto& n = add(box, AccessibleRole::ComboBox, gap ? "Lücke " + std::to_string(gap) : box.name);
    n.states = kExpandable | (isLive ? 0 : kDisabled) | (btn.get() == focused ? kFocused : 0) | markState(gap);
    n.actions = isLive ? kActivate : 0;
    if (combo) {
      auto text = combo->choiceText();
      n.value = text ? spoken(text->text()) : "";
    }
    if (!combo || !combo->isOpen()) return;
    n.states |= kExpanded;
    const int boxId = n.id;
    auto list = velkaro::ComboButton::combo();
    auto items = velkaro::ComboButton::comboItems();
    if (!list || !items) return;
    auto& l = add(*list, AccessibleRole::ListBox, "Auswahl für Lücke " + std::to_string(gap));
    l.parent = boxId;
    const int listId = l.id;
    for (const auto& row : items->children()) {
      std::string label;
      textsOf(*row, label);
      auto& item = add(*row, AccessibleRole::ListItem, label);
      item.parent = listId;
      item.actions = kActivate;
      if (numberAfter(row->name, 0) == combo->comboChoice) item.states |= kSelected;
    }
  }

  // A drop target is named by its number, the label of its row (the
  // nearest text to its left on its line) and what it shows; a piece and a
  // target tell what lies where.
  std::string targetLabel(const DisplayObject& target, std::size_t first) const {
    std::string label = "Ziel " + std::to_string(target.parent()->childIndex(&target) + 1);
    std::string inside;
    textsOf(target, inside);
    // What the artwork says of the place beats any guess from the layout.
    if (auto d = describedInside(target); !d.empty()) return label + ": " + d + (inside.empty() ? "" : ", " + inside);
    Rect b = boundsOf(target);
    const AccessibleNode* row = nullptr;
    // A heading just above the field (a card, a column's head) names it best.
    for (std::size_t i = first; i < out.size(); ++i) {
      const Rect& t = out[i].bounds;
      bool over = std::min(t.right(), b.right()) - std::max(t.x, b.x) > std::min(t.width, b.width) / 3;
      // A heading, not a line of instructions running across the page.
      bool narrow = t.width <= 2 * b.width;
      if (out[i].role != AccessibleRole::Text || !over || !narrow || t.bottom() > b.y + 2 || t.bottom() < b.y - kLabelReach) {
        continue;
      }
      if (!row || t.bottom() > row->bounds.bottom()) row = &out[i];
    }
    const AccessibleNode* left = nullptr;
    for (std::size_t i = first; i < out.size() && !row; ++i) {
      const Rect& t = out[i].bounds;
      bool sameLine = std::min(t.bottom(), b.bottom()) - std::max(t.y, b.y) > std::min(t.height, b.height) / 3;
      if (out[i].role != AccessibleRole::Text || !sameLine || t.right() > b.x + 1 || out[i].name.size() < 2) continue;
      if (!left || t.right() > left->bounds.right()) left = &out[i];
    }
    if (!row) row = left;
    if (row) label += " (" + row->name + ")";
    if (!inside.empty()) label += ": " + inside;
    return label;
  }

  void placeNames(std::size_t first) {
    auto* dd = dynamic_cast<DragDropExercise*>(action);
    auto drops = action ? action->childByName("drops") : nullptr;
    if (!dd || !drops) return;
    auto pieceName = [&](unsigned n) -> std::string {
      for (std::size_t i = first; i < out.size(); ++i) {
        auto o = tree.objectOf(out[i].id);
        if (o && o->name == "dd" + std::to_string(n)) return out[i].name;
      }
      return "";
    };
    for (std::size_t i = first; i < out.size(); ++i) {
      AccessibleNode& n = out[i];
      auto o = tree.objectOf(n.id);
      if (!o) continue;
      if (n.role == AccessibleRole::DropTarget) {
        n.name = targetLabel(*o, first);
        auto k = static_cast<std::size_t>(drops->childIndex(o.get()));
        if (k < dd->dropped.size() && dd->dropped[k] > 0) n.description = "darauf: " + pieceName(dd->dropped[k]);
      } else if (n.role == AccessibleRole::Draggable) {
        unsigned piece = numberAfter(o->name, 2);
        for (std::size_t k = 0; k < dd->dropped.size() && k < drops->numChildren(); ++k) {
          if (dd->dropped[k] == piece) n.description = "liegt auf " + targetLabel(*drops->childAt(k), first);
        }
      }
    }
  }

  // The artwork stacks a page's parts in any order: they are read as the
  // eye reads them, cutting the page at empty bands into rows (top to
  // bottom) and a row at empty gaps into columns (left to right), again
  // and again; a list stays with its combo box.
  struct Unit {
    Rect bounds;
    std::vector<std::size_t> members;
    bool control;
  };

  static bool cut(std::vector<Unit> units, bool alongY, std::vector<std::vector<Unit>>& parts) {
    auto lo = [alongY](const Unit& u) { return alongY ? u.bounds.y : u.bounds.x; };
    auto hi = [alongY](const Unit& u) { return alongY ? u.bounds.bottom() : u.bounds.right(); };
    std::stable_sort(units.begin(), units.end(), [&](const Unit& a, const Unit& b) { return lo(a) < lo(b); });
    parts.clear();
    double reach = 0;
    for (auto& u : units) {
      if (parts.empty() || lo(u) >= reach) {
        parts.emplace_back();
        reach = hi(u);
      }
      reach = std::max(reach, hi(u));
      parts.back().push_back(std::move(u));
    }
    return parts.size() > 1;
  }

  static bool allControls(const std::vector<Unit>& units) {
    return std::all_of(units.begin(), units.end(), [](const Unit& u) { return u.control; });
  }

  static void order(std::vector<Unit> units, int depth, std::vector<std::size_t>& sequence) {
    std::vector<std::vector<Unit>> parts;
    if (units.size() > 1 && depth < kCutDepth) {
      if (cut(units, true, parts)) {
        // Rows made only of controls that lie side by side in lists (the
        // chapters beside their themes) are read list by list.
        std::vector<std::vector<Unit>> blocks;
        std::vector<bool> listed;
        for (auto& row : parts) {
          bool controls = allControls(row);
          if (controls && !blocks.empty() && listed.back()) {
            for (auto& u : row) blocks.back().push_back(std::move(u));
            continue;
          }
          blocks.push_back(std::move(row));
          listed.push_back(controls);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
          if (listed[i] && cut(blocks[i], false, parts)) {
            for (auto& column : parts) order(std::move(column), depth + 1, sequence);
          } else if (listed[i]) {
            byLines(std::move(blocks[i]), sequence);  // one list: top to bottom
          } else {
            order(std::move(blocks[i]), depth + 1, sequence);
          }
        }
        return;
      }
      if (cut(units, false, parts)) {
        for (auto& p : parts) order(std::move(p), depth + 1, sequence);
        return;
      }
    }
    byLines(std::move(units), sequence);
  }

  // Overlapping parts: by line, then from the left.
  static void byLines(std::vector<Unit> units, std::vector<std::size_t>& sequence) {
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
      double ta = std::round(a.bounds.y / kLineTolerance), tb = std::round(b.bounds.y / kLineTolerance);
      return ta != tb ? ta < tb : a.bounds.x < b.bounds.x;
    });
    for (const auto& u : units) sequence.insert(sequence.end(), u.members.begin(), u.members.end());
  }

  void readingOrder(std::size_t first) {
    std::vector<Unit> units;
    for (std::size_t i = first; i < out.size(); ++i) {
      if (out[i].parent != 0 && !units.empty()) {
        units.back().members.push_back(i);
        continue;
      }
      units.push_back({out[i].bounds, {i}, out[i].actions != 0 || out[i].has(kDisabled)});
    }
    std::vector<std::size_t> sequence;
    order(std::move(units), 0, sequence);
    std::vector<AccessibleNode> sorted(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t i : sequence) sorted.push_back(std::move(out[i]));
    out = std::move(sorted);
  }

  // Alpha is carried down: a text faded out is not shown.
  void page(const DisplayPtr& node, double alpha) {
    if (!node->visible) return;
    alpha *= node->alpha;
    const DisplayObject& o = *node;
    if (endsWith(o.name, "Box") && o.childByName("btn")) {
      comboBox(o);
      return;
    }
    if (o.name == "combo" && &o == velkaro::ComboButton::combo().get()) return;  // read with its box
    if (live.count(&o) > 0 || &o == carried || (isOption(o) && o.effectivelyVisible()) || isIndexRow(o)) {
      control(o);
      return;
    }
    if (auto* tf = dynamic_cast<const TextField*>(&o)) {
      std::string text = spoken(tf->text());
      // An index row's label is the name of the row beside it.
      auto row = startsWith(o.name, "label:") && o.parent() ? o.parent()->childByName(o.name.substr(6)) : nullptr;
      bool rowLabel = row && isIndexRow(*row);
      if (!text.empty() && alpha > 0 && !rowLabel) add(o, AccessibleRole::Text, text);
      return;
    }
    if (auto d = descriptionOf(o); !d.empty() && alpha > 0) {
      // A target at rest is read as the picture of its place, by its number.
      bool target = o.parent() && o.parent()->name == "drops";
      add(o, AccessibleRole::Image, target ? targetLabel(o, out.size()) : std::string(d));
    }
    for (const auto& c : o.children()) page(c, alpha);
  }
};

AccessibilityTree::AccessibilityTree(CourseScreen& screen) : screen_(screen) {
  Runtime::instance().setAccessibility(this);
}

AccessibilityTree::~AccessibilityTree() {
  if (Runtime::exists() && Runtime::instance().accessibility() == this) Runtime::instance().setAccessibility(nullptr);
}

void AccessibilityTree::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    Runtime::instance().onTick(*this, "accessibility", [this] { refresh(); });
    refresh();
  } else {
    Runtime::instance().offTick(*this, "accessibility");
  }
}

unsigned long long AccessibilityTree::generation() {
  if (!enabled_) setEnabled(true);
  return generation_;
}

const std::vector<AccessibleNode>& AccessibilityTree::nodes() {
  if (!enabled_) setEnabled(true);
  return nodes_;
}

std::vector<AccessibleNode> AccessibilityTree::build() {
  Walk w{*this, screen_, {}, {}, nullptr, nullptr, nullptr};
  FocusRing* ring = screen_.focusRing.get();
  for (const auto& c : FocusRing::liveControls(screen_, ring && ring->carrying())) w.live.insert(c.get());
  auto carried = ring ? ring->carried() : nullptr;
  auto focused = ring ? ring->focused() : nullptr;
  w.carried = carried.get();
  w.focused = focused.get();
  Clip* page = screen_.movie();
  w.action = page ? page->childByName("action").get() : nullptr;
  w.header();
  if (screen_.indexMenu && screen_.indexMenu->isVisible()) w.page(screen_.indexMenu, 1);
  if (page) {
    std::size_t first = w.out.size();
    w.page(page->shared_from_this(), 1);
    w.placeNames(first);
    w.scaleLabels(first);
    w.readingOrder(first);
  }
  if (screen_.navigation->imprintOpen()) w.page(screen_.navigation->imprint(), 1);
  for (const auto& name : screen_.navigation->shownButtons()) w.control(*screen_.navigation->button(name));
  // The caption strip reads as the text it shows, then its switch.
  captionId_ = 0;
  if (screen_.captions && !screen_.navigation->imprintOpen()) {
    if (auto caption = screen_.captions->captionField(); caption && !screen_.captions->shownText().empty()) {
      captionId_ = w.add(*caption, AccessibleRole::Text, screen_.captions->shownText()).id;
    }
    w.control(*screen_.captions->toggleButton());
  }
  // A label painted over its control (the imprint's OK) is read once, as
  // the control's name.
  auto& out = w.out;
  auto labels = [&out](const AccessibleNode& t) {
    if (t.role != AccessibleRole::Text) return false;
    return std::any_of(out.begin(), out.end(), [&t](const AccessibleNode& c) {
      const Rect& b = c.bounds;
      return c.actions != 0 && c.name == t.name && t.bounds.x >= b.x && t.bounds.y >= b.y &&
             t.bounds.right() <= b.right() && t.bounds.bottom() <= b.bottom();
    });
  };
  std::vector<bool> drop(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) drop[i] = labels(out[i]);
  std::vector<AccessibleNode> kept;
  kept.reserve(out.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(out[i]));
  }
  return kept;
}

void AccessibilityTree::refresh() {
  auto fresh = build();
  if (fresh == nodes_) return;
  std::swap(nodes_, fresh);
  ++generation_;
  announceChanges(fresh);
  // Objects gone from the tree give their ids up.
  for (auto it = ids_.begin(); it != ids_.end();) {
    if (it->second.object.expired()) {
      objects_.erase(it->second.id);
      it = ids_.erase(it);
    } else {
      ++it;
    }
  }
}

int AccessibilityTree::idFor(const DisplayObject* object, int part) {
  auto it = ids_.find({object, part});
  // The same address may come back for a new object once the old one died.
  if (it != ids_.end() && !it->second.object.expired()) return it->second.id;
  auto ptr = const_cast<DisplayObject*>(object)->shared_from_this();
  int id = nextId_++;
  ids_[{object, part}] = {ptr, id};
  objects_[id] = {ptr, part};
  return id;
}

DisplayPtr AccessibilityTree::objectOf(int id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.object.lock();
}

int AccessibilityTree::partOf(int id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? 0 : it->second.part;
}

void AccessibilityTree::announceChanges(const std::vector<AccessibleNode>& before) {
  if (screen_.jumpCount() != shownJumps_) {
    shownJumps_ = screen_.jumpCount();
    feedbackSpoken_.clear();
    if (!nodes_.empty()) announce("Neue Seite: " + nodes_.front().name);
    return;
  }
  // What a cue step or an evaluation brings to read: texts not there before.
  std::unordered_set<int> known;
  std::string captionBefore;
  for (const auto& n : before) {
    if (n.role == AccessibleRole::Text) known.insert(n.id);
    if (n.id == captionId_) captionBefore = n.name;
  }
  std::unordered_set<std::string> told;
  for (const auto& n : nodes_) {
    if (n.role != AccessibleRole::Text) continue;
    // The caption strip keeps its field and changes its text; a caption
    // that says what a new text on the page says is told once.
    bool fresh = n.id == captionId_ ? n.name != captionBefore : !known.count(n.id);
    if (fresh && told.insert(n.name).second) announce(n.name);
  }
  // The spoken feedback of an evaluation, once per playing.
  const std::string id = screen_.speaker ? screen_.speaker->currentId() : "";
  const bool feedback = id == "correct" || id == "retry" || id == "show";
  if (feedback && (screen_.speaker->isPlaying() || screen_.speaker->isLoading())) {
    const char* verdict = id == "correct" ? "Richtig!" : "Leider falsch.";
    if (feedbackSpoken_ != id && !told.count(verdict)) announce(verdict);
    feedbackSpoken_ = id;
  } else {
    feedbackSpoken_.clear();
  }
}

void AccessibilityTree::announce(const std::string& text) {
  if (pending_.size() >= kPendingLimit) pending_.erase(pending_.begin());
  pending_.push_back(text);
  announceText(text);
}

std::vector<std::string> AccessibilityTree::takeAnnouncements() {
  if (enabled_) refresh();
  return std::exchange(pending_, {});
}

bool AccessibilityTree::perform(int id, unsigned action) {
  if (!enabled_) setEnabled(true);
  refresh();
  auto it = std::find_if(nodes_.begin(), nodes_.end(), [id](const AccessibleNode& n) { return n.id == id; });
  auto object = objectOf(id);
  if (it == nodes_.end() || !object || (it->actions & action) == 0) return false;
  bool done = it->role == AccessibleRole::ListItem ? chooseItem(object)
               : partOf(id) > 0                    ? tapScale(object, partOf(id))
                                                   : pressKeys(object);
  refresh();
  return done;
}

bool AccessibilityTree::focus(int id) {
  if (!enabled_) setEnabled(true);
  auto object = objectOf(id);
  FocusRing* ring = screen_.focusRing.get();
  if (!object || !ring) return false;
  if (object->name.ends_with("Box")) object = object->childByName("btn");
  bool done = object && ring->focusOn(object);
  refresh();
  return done;
}

// Focus and Space, as a learner at the keyboard does; where there are no
// keys (iOS) a tap on the control's middle, as a screen reader taps.
bool AccessibilityTree::pressKeys(const DisplayPtr& control) {
  DisplayPtr target = control;
  if (endsWith(control->name, "Box")) target = control->childByName("btn");
  if (!target) return false;
  auto& input = Runtime::instance().input();
  if (FocusRing* ring = screen_.focusRing.get()) {
    if (!ring->focusOn(target)) return false;
    input.key(kSpace, kSpace);
    return true;
  }
  Rect b = target->windowBounds();
  input.pointerMove(b.x + b.width / 2, b.y + b.height / 2);
  input.pointerDown(b.x + b.width / 2, b.y + b.height / 2);
  input.pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  return true;
}

// A point on a scale has no key of its own: the stretch is tapped in its
// middle, as a screen reader taps, with the ring moved onto the scale.
bool AccessibilityTree::tapScale(const DisplayPtr& scale, int part) {
  if (FocusRing* ring = screen_.focusRing.get()) ring->focusOn(scale);
  Rect b = scale->windowBounds();
  double x = b.x + b.width * (part - 0.5) / kScaleParts;
  double y = b.y + b.height / 2;
  auto& input = Runtime::instance().input();
  input.pointerMove(x, y);
  input.pointerDown(x, y);
  input.pointerUp(x, y);
  return true;
}

// A list item is chosen with the arrow keys on the open box and Enter.
bool AccessibilityTree::chooseItem(const DisplayPtr& row) {
  auto items = velkaro::ComboButton::comboItems();
  if (!items || row->parent() != items.get()) return false;
  auto* pd = dynamic_cast<PulldownExercise*>(screen_.movie() ? screen_.movie()->childByName("action").get() : nullptr);
  velkaro::ComboButton* owner = nullptr;
  for (unsigned n = 1; pd && n <= PulldownExercise::kGaps; ++n) {
    if (pd->combo(n) && pd->combo(n)->isOpen()) owner = pd->combo(n);
  }
  const unsigned line = numberAfter(row->name, 0);
  if (!owner || line == 0) return false;
  auto& input = Runtime::instance().input();
  input.setFocus(owner->choiceText());
  for (int guard = 0; owner->comboChoice != line && guard < 100; ++guard) {
    input.key(owner->comboChoice < line ? kDown : kUp);
    if (!owner->isOpen() && owner->comboChoice != line) return false;
  }
  input.key(kEnter);
  return owner->comboChoice == line;
}

}  // namespace wk
