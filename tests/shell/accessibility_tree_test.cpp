#include "shell/accessibility_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "course_screen/focus_ring.h"
#include "exercises/combo_button.h"
#include "support/course_fixture.h"

namespace {

using platform::AccessibleNode;
using platform::AccessibleRole;

class AccessibilityTreeTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    CourseFixture::SetUp();
    start();
  }
  wk::AccessibilityTree& tree() { return *screen().accessibility; }
  // Shows a page afresh and lets its narration play out.
  void open(const std::string& code) {
    if (screen().clipPage == code) screen().jumpDirectTo(screen().menu);
    screen().jumpDirectTo(code);
    settle();
    advance(500);  // menus and panels slide and play on without narration
    tree().refresh();
  }
  const std::vector<AccessibleNode>& nodes() {
    tree().refresh();
    return tree().nodes();
  }
  // The node of a role whose name is `name` or begins with it.
  const AccessibleNode* node(AccessibleRole role, const std::string& name) {
    for (const auto& n : nodes()) {
      if (n.role == role && n.name.rfind(name, 0) == 0) return &n;
    }
    return nullptr;
  }
  AccessibleNode must(AccessibleRole role, const std::string& name) {
    const AccessibleNode* n = node(role, name);
    EXPECT_NE(n, nullptr) << platform::roleName(role) << " '" << name << "' on " << screen().clipPage;
    return n ? *n : AccessibleNode{};
  }
  void act(AccessibleRole role, const std::string& name, unsigned action = platform::kActivate) {
    AccessibleNode n = must(role, name);
    EXPECT_TRUE(tree().perform(n.id, action)) << name;
    advance(100);
  }
};

struct PageCase {
  const char* code;
  bool indexPanel;
  AccessibleRole role;
  const char* name;
};

// A lesson page, each kind of exercise, the chapter menu and the index
// panel: the header comes first, every control is named, and the controls
// are exactly what Tab walks.
TEST_F(AccessibilityTreeTest, EveryPageHasItsHeaderAndNamedControlsOfTheTabOrder) {
  const PageCase cases[] = {
      {"2100", false, AccessibleRole::Text, "Die Stockwerke der Atmosphäre"},
      {"2400", false, AccessibleRole::Radio, "Troposphäre"},
      {"2410", false, AccessibleRole::Radio, "bis 11\u00a0km"},
      {"4200", false, AccessibleRole::Draggable, "Cirrus"},
      {"6520", false, AccessibleRole::ComboBox, "Lücke 1"},
      {"0500", false, AccessibleRole::Button, "2 Atmosphäre"},
      {"2100", true, AccessibleRole::Button, "Aufbau der Atmosphäre"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.indexPanel ? " with the index panel" : ""));
    open(c.code);
    if (c.indexPanel) {
      press("navMENU", {true, true});
      advance(1500);
    }
    const auto& list = nodes();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().role, AccessibleRole::Heading);
    EXPECT_NE(list.front().name.find("(Seite " + std::string(c.code) + ")"), std::string::npos) << list.front().name;
    must(c.role, c.name);
    std::size_t acting = 0;
    for (const auto& n : list) {
      EXPECT_FALSE(n.name.empty()) << platform::roleName(n.role) << " " << n.id;
      if (n.actions != 0) ++acting;
    }
    EXPECT_EQ(acting, wk::FocusRing::liveControls(screen(), false).size());
    if (std::string(c.code) != "0500") must(AccessibleRole::Button, "Menü");
  }
  // The index panel's rows tell their work state and whether they open.
  auto group = must(AccessibleRole::Button, "Atmosphäre");
  EXPECT_EQ(group.description, "begonnen");
  EXPECT_TRUE(group.has(platform::kExpandable));
  EXPECT_EQ(must(AccessibleRole::Button, "Überblick in Filmen").description, "erledigt");
}

TEST_F(AccessibilityTreeTest, ChoosingAnOptionChecksItAndTheEvaluationMarksItRightOrWrong) {
  // Chosen options, then NEXT; what is heard and how the right option ends.
  struct Case {
    std::vector<const char*> tries;
    std::vector<const char*> heard;
    bool rightChecked;
  };
  const Case cases[] = {
      {{"Troposphäre"}, {"Richtig!", "Richtig – gut gemacht!"}, true},
      // A wrong choice is taken off the page for the second try, as it is
      // painted; after the second the right option carries the tick.
      {{"Stratosphäre", "Mesosphäre"}, {"Leider falsch.", "Leider falsch."}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tries.front());
    open("2400");
    tree().takeAnnouncements();
    std::vector<std::string> heard;
    for (const char* choice : c.tries) {
      EXPECT_FALSE(must(AccessibleRole::Radio, choice).has(platform::kChecked));
      act(AccessibleRole::Radio, choice);
      auto chosen = must(AccessibleRole::Radio, choice);
      EXPECT_TRUE(chosen.has(platform::kChecked));
      EXPECT_TRUE(chosen.has(platform::kFocused));
      EXPECT_FALSE(must(AccessibleRole::Radio, "Thermosphäre").has(platform::kChecked));
      act(AccessibleRole::Button, "Weiter");
      settle();
      tree().refresh();
      for (auto& h : tree().takeAnnouncements()) heard.push_back(h);
      if (choice != c.tries.back()) {
        EXPECT_EQ(node(AccessibleRole::Radio, choice), nullptr);
      }
    }
    for (const char* h : c.heard) EXPECT_NE(std::find(heard.begin(), heard.end(), h), heard.end()) << h;
    auto right = must(AccessibleRole::Radio, "Troposphäre");
    EXPECT_TRUE(right.has(platform::kRight));
    EXPECT_FALSE(right.has(platform::kWrong));
    EXPECT_EQ(right.has(platform::kChecked), c.rightChecked);
    EXPECT_TRUE(right.has(platform::kDisabled));
    EXPECT_EQ(right.actions, 0u);
  }
}

// A picture is read by the description the artwork gives it; one without
// is decoration and not read at all.
TEST_F(AccessibilityTreeTest, PicturesThatCarryMeaningAreDescribed) {
  const PageCase cases[] = {
      {"2100", false, AccessibleRole::Image, "Diagramm: die Temperatur in °C über der Höhe"},
      {"6500", false, AccessibleRole::Image, "Zeichnung eines Tiefs"},
      {"6500", false, AccessibleRole::Image, "Ziel 1: Feld beim T"},
      {"5215", false, AccessibleRole::Draggable, "Pfeil nach oben"},
      {"5215", false, AccessibleRole::Image, "Karte mit einem Hoch (H) links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    open(c.code);
    must(c.role, c.name);
  }
  open("2400");
  EXPECT_TRUE(std::none_of(nodes().begin(), nodes().end(),
                           [](const AccessibleNode& n) { return n.role == AccessibleRole::Image; }));
}

// Read as the eye reads: the title above the question, each question
// before its options, and lists of controls side by side one after the
// other, whatever order the artwork stacks them in.
TEST_F(AccessibilityTreeTest, TheReadingOrderFollowsThePage) {
  auto position = [this](const std::string& name) {
    const auto& list = nodes();
    auto it = std::find_if(list.begin(), list.end(), [&](const AccessibleNode& n) { return n.name.rfind(name, 0) == 0; });
    EXPECT_NE(it, list.end()) << name;
    return it - list.begin();
  };
  auto inOrder = [&](const std::vector<std::string>& names) {
    for (std::size_t i = 1; i < names.size(); ++i) {
      EXPECT_LT(position(names[i - 1]), position(names[i])) << names[i - 1] << " before " << names[i];
    }
  };
  open("2400");
  inOrder({"Übung 1: Die Wetterschicht", "In welcher Schicht", "Stratosphäre", "Troposphäre", "Menü", "Nochmal"});
  open("2410");
  inOrder({"1. Wie hoch", "bis 2\u00a0km", "bis 50\u00a0km", "bis 11\u00a0km", "2. Wo liegt", "in der Troposphäre"});
  open("0500");
  act(AccessibleRole::Button, "2 Atmosphäre");
  advance(2000);
  inOrder({"1 Überblick", "2 Atmosphäre", "8 Zusammenfassungen", "Einführung", "Aufbau der Atmosphäre", "Üben"});
}

TEST_F(AccessibilityTreeTest, AQuestionKeepsOneChoice) {
  open("2410");
  act(AccessibleRole::Radio, "bis 2\u00a0km");
  act(AccessibleRole::Radio, "bis 11\u00a0km");
  EXPECT_TRUE(must(AccessibleRole::Radio, "bis 11\u00a0km").has(platform::kChecked));
  EXPECT_FALSE(must(AccessibleRole::Radio, "bis 2\u00a0km").has(platform::kChecked));
  EXPECT_EQ(must(AccessibleRole::Radio, "bis 11\u00a0km").description, "Frage 1");
  // The other question is untouched.
  EXPECT_FALSE(must(AccessibleRole::Radio, "in der Stratosphäre").has(platform::kChecked));
}

TEST_F(AccessibilityTreeTest, APieceIsCarriedToATargetThroughTheKeyboardPath) {
  open("4200");
  EXPECT_EQ(node(AccessibleRole::DropTarget, "Ziel 1"), nullptr);  // targets count only with a piece in hand
  act(AccessibleRole::Draggable, "Cirrus", platform::kPickUp);
  EXPECT_TRUE(screen().focusRing->carrying());
  auto held = must(AccessibleRole::Draggable, "Cirrus");
  EXPECT_TRUE(held.has(platform::kGrabbed));
  EXPECT_EQ(held.actions, 0u);
  auto target = must(AccessibleRole::DropTarget, "Ziel 1 (hoch 5 bis 13\u00a0km)");
  EXPECT_EQ(target.actions, platform::kDrop);
  // A piece in hand cannot be activated any other way.
  EXPECT_FALSE(tree().perform(target.id, platform::kActivate));
  act(AccessibleRole::DropTarget, "Ziel 1", platform::kDrop);
  EXPECT_FALSE(screen().focusRing->carrying());
  auto placed = must(AccessibleRole::Draggable, "Cirrus");
  EXPECT_FALSE(placed.has(platform::kGrabbed));
  EXPECT_EQ(placed.description, "liegt auf Ziel 1 (hoch 5 bis 13\u00a0km)");
}

TEST_F(AccessibilityTreeTest, AComboBoxOpensItsListAndTakesAnItemByTheKeys) {
  open("6520");
  auto box = must(AccessibleRole::ComboBox, "Lücke 1");
  EXPECT_EQ(box.value, "?");
  EXPECT_FALSE(box.has(platform::kExpanded));
  EXPECT_EQ(node(AccessibleRole::ListBox, "Auswahl"), nullptr);
  act(AccessibleRole::ComboBox, "Lücke 1");
  EXPECT_TRUE(must(AccessibleRole::ComboBox, "Lücke 1").has(platform::kExpanded));
  auto list = must(AccessibleRole::ListBox, "Auswahl für Lücke 1");
  EXPECT_EQ(list.parent, box.id);
  auto item = must(AccessibleRole::ListItem, "Azorenhoch");
  EXPECT_EQ(item.parent, list.id);
  act(AccessibleRole::ListItem, "Azorenhoch");
  box = must(AccessibleRole::ComboBox, "Lücke 1");
  EXPECT_EQ(box.value, "Azorenhoch");
  EXPECT_FALSE(box.has(platform::kExpanded));
  EXPECT_EQ(velkaro::ComboButton::combo(), nullptr);
  // Opened again, the list shows the choice as selected, and a choice
  // further up is reached as well.
  act(AccessibleRole::ComboBox, "Lücke 1");
  EXPECT_TRUE(must(AccessibleRole::ListItem, "Azorenhoch").has(platform::kSelected));
  act(AccessibleRole::ListItem, "Föhn");
  EXPECT_EQ(must(AccessibleRole::ComboBox, "Lücke 1").value, "Föhn");
}

// A reader moving its focus onto a node moves the ring there, and the
// node then says it is focused; a text or a gone node takes no focus.
TEST_F(AccessibilityTreeTest, FocusOnANodeMovesTheRingThere) {
  open("6520");
  const std::pair<AccessibleRole, const char*> focusable[] = {
      {AccessibleRole::ComboBox, "Lücke 2"}, {AccessibleRole::Button, "Zurück"}, {AccessibleRole::ComboBox, "Lücke 1"}};
  for (const auto& [role, name] : focusable) {
    auto n = must(role, name);
    EXPECT_TRUE(tree().focus(n.id)) << name;
    EXPECT_TRUE(must(role, name).has(platform::kFocused)) << name;
    int focused = 0;
    for (const auto& other : nodes()) focused += other.has(platform::kFocused) ? 1 : 0;
    EXPECT_EQ(focused, 1) << name;
  }
  EXPECT_FALSE(tree().focus(must(AccessibleRole::Heading, "6.").id));
  EXPECT_FALSE(tree().focus(12345));
}

TEST_F(AccessibilityTreeTest, TheImprintDialogIsClosedByItsOk) {
  open("2100");
  act(AccessibleRole::Button, "Info");
  ASSERT_TRUE(bar().imprintOpen());
  advance(velkaro::Navigation::kFilterMs);  // the bar takes no second press at once
  must(AccessibleRole::Text, "Impressum");
  // Only the dialog's OK can be taken, and its label is not read twice.
  std::vector<std::string> acting;
  for (const auto& n : nodes()) {
    if (n.actions != 0) acting.push_back(n.name);
    EXPECT_FALSE(n.role == AccessibleRole::Text && n.name == "OK");
  }
  EXPECT_EQ(acting, std::vector<std::string>{"OK"});
  act(AccessibleRole::Button, "OK");
  EXPECT_FALSE(bar().imprintOpen());
  must(AccessibleRole::Button, "Weiter");
}

TEST_F(AccessibilityTreeTest, AScaleIsChosenByItsStretches) {
  open("5420");
  auto east = must(AccessibleRole::Radio, "Skala von Westen nach Osten, Stelle 7 von 8");
  EXPECT_EQ(east.description, "nahe Osten");
  act(AccessibleRole::Radio, "Skala von Westen nach Osten, Stelle 7 von 8");
  EXPECT_TRUE(must(AccessibleRole::Radio, "Skala von Westen nach Osten, Stelle 7 von 8").has(platform::kChecked));
  EXPECT_FALSE(must(AccessibleRole::Radio, "Skala von Westen nach Osten, Stelle 6 von 8").has(platform::kChecked));
}

TEST_F(AccessibilityTreeTest, TheGenerationMovesOnlyWhenThePageChanges) {
  screen().jumpDirectTo("2100");
  advance(100);
  tree().setEnabled(true);
  // A cue step brings text to read: the list changes and says so.
  auto before = tree().generation();
  tree().takeAnnouncements();
  settle();
  EXPECT_GT(tree().generation(), before);
  EXPECT_FALSE(tree().takeAnnouncements().empty());
  // A page standing still: neither the list nor anything to hear.
  auto still = tree().generation();
  auto copy = tree().nodes();
  advance(10000);
  EXPECT_EQ(tree().generation(), still);
  EXPECT_EQ(tree().nodes(), copy);
  EXPECT_TRUE(tree().takeAnnouncements().empty());
  // A page change is heard by its header.
  screen().jumpDirectTo("2400");
  advance(100);
  auto heard = tree().takeAnnouncements();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front().rfind("Neue Seite: 2. Atmosphäre", 0), 0u) << heard.front();
}

TEST_F(AccessibilityTreeTest, SwitchedOffTheTreeCostsNothingAndGoneNodesTakeNoAction) {
  EXPECT_FALSE(tree().enabled());
  EXPECT_FALSE(runtime->hasTick(tree(), "accessibility"));
  open("2400");
  auto option = must(AccessibleRole::Radio, "Troposphäre");
  EXPECT_TRUE(runtime->hasTick(tree(), "accessibility"));
  open("2410");
  EXPECT_FALSE(tree().perform(option.id, platform::kActivate));
  EXPECT_FALSE(tree().perform(12345, platform::kActivate));
  tree().setEnabled(false);
  EXPECT_FALSE(runtime->hasTick(tree(), "accessibility"));
}

// The index panel's rows slide in with it: until it stands they are read
// but take no press (a press at a moving row's middle lands beside it, off
// the stage at first), and the tree says so; then a press opens the row's
// page. The tab that slides the panel takes presses throughout and tells
// where the panel is going.
TEST_F(AccessibilityTreeTest, IndexRowsTakePressesOnceThePanelStandsStill) {
  open("2300");
  press("navMENU", {true, true});
  advance(16);
  ASSERT_TRUE(screen().indexMenu->sliding());
  EXPECT_TRUE(must(AccessibleRole::Button, "Inhaltsverzeichnis").has(platform::kExpanded));
  auto row = must(AccessibleRole::Button, "Die Lufthülle der Erde");
  EXPECT_TRUE(row.has(platform::kDisabled));
  EXPECT_EQ(row.actions, 0u);
  EXPECT_EQ(row.description, "offen");
  EXPECT_EQ(node(AccessibleRole::Text, "Die Lufthülle der Erde"), nullptr) << "a row's label is not read as a text";
  EXPECT_NE(must(AccessibleRole::Button, "Inhaltsverzeichnis").actions, 0u);
  EXPECT_FALSE(tree().perform(row.id, platform::kActivate));
  auto moving = tree().generation();
  while (screen().indexMenu->sliding()) advance(16);
  tree().refresh();
  EXPECT_GT(tree().generation(), moving) << "the rows' new state reaches readers";
  row = must(AccessibleRole::Button, "Die Lufthülle der Erde");
  EXPECT_FALSE(row.has(platform::kDisabled));
  EXPECT_TRUE(tree().perform(row.id, platform::kActivate));
  EXPECT_EQ(screen().clipPage, "2312");
  ASSERT_TRUE(screen().indexMenu->sliding());
  EXPECT_FALSE(must(AccessibleRole::Button, "Inhaltsverzeichnis").has(platform::kExpanded)) << "sliding out";
  advance(1000);
  EXPECT_FALSE(must(AccessibleRole::Button, "Inhaltsverzeichnis").has(platform::kExpanded));
}

}  // namespace
