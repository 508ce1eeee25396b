// The window as Qt's accessibility (and so Orca) reads it: the same nodes as
// the core's tree, with Qt's roles and states, actions that work the page,
// and announcements as name changes of the notification child.
#include "host_qt/stage_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <string>
#include <vector>

#include "host_qt/qt_test_support.h"
#include "host_qt/stage_window.h"
#include "host_qt/tree_painter.h"
#include "shell/accessibility_tree.h"
#include "support/course_fixture.h"

namespace {

using platform::AccessibleRole;

std::vector<QAccessible::Event> gEvents;
QString gLastAnnouncement;
QStringList gAnnouncements;

void record(QAccessibleEvent& event) {
  gEvents.push_back(event.type());
  if (event.type() == QAccessible::NameChanged && event.accessibleInterface() &&
      event.accessibleInterface()->role() == QAccessible::Notification) {
    gLastAnnouncement = event.accessibleInterface()->text(QAccessible::Name);
    gAnnouncements << gLastAnnouncement;
  }
}

class StageAccessibleTest : public wktest::CourseFixture {
 protected:
  void SetUp() override {
    wkqt::application();
    CourseFixture::SetUp();
    start();
    window = std::make_unique<wk::qt::StageWindow>(*runtime, painter);
    window->resize(1024, 768);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    wk::qt::StageAccessible::eventObserver() = &record;
    gEvents.clear();
    iface = QAccessible::queryAccessibleInterface(window.get());
    stage = dynamic_cast<wk::qt::StageAccessible*>(iface);
    ASSERT_NE(stage, nullptr);
  }
  void TearDown() override {
    wk::qt::StageAccessible::eventObserver() = nullptr;
    window.reset();
    CourseFixture::TearDown();
  }
  void open(const std::string& code) {
    if (screen().clipPage == code) screen().jumpDirectTo(screen().menu);
    screen().jumpDirectTo(code);
    settle();
    advance(500);
    stage->sync();
  }
  // The child whose name begins with `name` and whose role is `role`.
  QAccessibleInterface* child(QAccessible::Role role, const QString& name) {
    for (int i = 0; i < stage->childCount(); ++i) {
      QAccessibleInterface* c = stage->child(i);
      if (c && c->role() == role && c->text(QAccessible::Name).startsWith(name)) return c;
    }
    return nullptr;
  }
  void press(QAccessibleInterface* c) {
    ASSERT_NE(c, nullptr);
    auto* action = c->actionInterface();
    ASSERT_NE(action, nullptr);
    ASSERT_FALSE(action->actionNames().isEmpty());
    action->doAction(action->actionNames().front());
    advance(100);
    stage->sync();
  }

  wk::qt::TreePainter painter;
  std::unique_ptr<wk::qt::StageWindow> window;
  QAccessibleInterface* iface = nullptr;
  wk::qt::StageAccessible* stage = nullptr;
};

// The same pages as the core's own test: each node of the core's list is a
// child of the window with its name, a role of Qt's and a place on screen.
TEST_F(StageAccessibleTest, TheWindowHasAChildForEveryNodeOfTheCore) {
  struct Page {
    const char* code;
    bool indexPanel;
  };
  for (const Page& p : {Page{"2100", false}, Page{"2400", false}, Page{"2410", false}, Page{"4200", false},
                        Page{"6520", false}, Page{"0500", false}, Page{"2100", true}}) {
    SCOPED_TRACE(std::string(p.code) + (p.indexPanel ? " with the index panel" : ""));
    open(p.code);
    if (p.indexPanel) {
      CourseFixture::press("navMENU", {true, true});
      advance(1500);
      stage->sync();
      EXPECT_NE(child(QAccessible::Button, "Aufbau der Atmosphäre"), nullptr);
    }
    const auto& nodes = screen().accessibility->nodes();
    ASSERT_EQ(stage->childCount(), static_cast<int>(nodes.size()) + 1);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      QAccessibleInterface* c = stage->child(static_cast<int>(i));
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->isValid());
      EXPECT_EQ(c->parent(), iface);
      EXPECT_EQ(stage->indexOfChild(c), static_cast<int>(i));
      EXPECT_EQ(c->text(QAccessible::Name).toStdString(), nodes[i].name);
      EXPECT_EQ(c->actionInterface() && !c->actionInterface()->actionNames().isEmpty(), nodes[i].actions != 0);
      const auto& b = nodes[i].bounds;
      EXPECT_EQ(c->rect().topLeft(), window->mapToGlobal(QPoint(static_cast<int>(b.x), static_cast<int>(b.y))));
    }
    EXPECT_EQ(stage->child(0)->role(), QAccessible::Heading);
    EXPECT_EQ(stage->child(static_cast<int>(nodes.size()))->role(), QAccessible::Notification);
  }
  open("2400");
  EXPECT_NE(child(QAccessible::RadioButton, "Troposphäre"), nullptr);
  open("4200");
  EXPECT_NE(child(QAccessible::Button, "Cirrus"), nullptr);
  open("6520");
  EXPECT_NE(child(QAccessible::ComboBox, "Lücke 1"), nullptr);
  open("0500");
  EXPECT_NE(child(QAccessible::Button, "2 Atmosphäre"), nullptr);
}

TEST_F(StageAccessibleTest, ActionsWorkThePageAndStatesFollow) {
  open("2400");
  QAccessibleInterface* option = child(QAccessible::RadioButton, "Troposphäre");
  ASSERT_NE(option, nullptr);
  EXPECT_TRUE(option->state().checkable);
  EXPECT_FALSE(option->state().checked);
  gEvents.clear();
  press(option);
  EXPECT_TRUE(option->state().checked);
  EXPECT_TRUE(option->state().focused);
  EXPECT_EQ(stage->focusChild(), option);
  EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), QAccessible::StateChanged), gEvents.end());
  EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), QAccessible::Focus), gEvents.end());
  // NEXT evaluates: the option is marked right and the praise is announced.
  gLastAnnouncement.clear();
  press(child(QAccessible::Button, "Weiter"));
  advance(300);
  stage->sync();
  EXPECT_TRUE(gLastAnnouncement == "Richtig!" || gLastAnnouncement == "Richtig – gut gemacht!")
      << gLastAnnouncement.toStdString();
  EXPECT_TRUE(option->text(QAccessible::Description).contains("richtig"));
  EXPECT_TRUE(option->state().disabled);

  // A combo box opens and closes through its action; its choice is its value.
  open("6520");
  QAccessibleInterface* box = child(QAccessible::ComboBox, "Lücke 1");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->state().collapsed);
  press(box);
  EXPECT_TRUE(box->state().expanded);
  press(child(QAccessible::ListItem, "Föhn"));
  EXPECT_EQ(box->text(QAccessible::Value), "Föhn");
  EXPECT_TRUE(box->state().collapsed);

  // Nodes that went with their page answer as invalid, not with stale data.
  open("0500");
  EXPECT_EQ(child(QAccessible::ComboBox, "Lücke 1"), nullptr);
}

TEST_F(StageAccessibleTest, APageChangeIsAnnounced) {
  open("2100");
  gAnnouncements.clear();
  open("2400");
  // The new page first, then what its cues bring; the live child keeps the last.
  ASSERT_GE(gAnnouncements.size(), 2);
  EXPECT_TRUE(gAnnouncements.front().startsWith("Neue Seite: 2. Atmosphäre")) << gAnnouncements.front().toStdString();
  // What came after is text the page now shows.
  for (int i = 1; i < gAnnouncements.size(); ++i) {
    EXPECT_NE(child(QAccessible::StaticText, gAnnouncements[i]), nullptr) << gAnnouncements[i].toStdString();
  }
  EXPECT_EQ(stage->announcer()->text(QAccessible::Name), gAnnouncements.back());
}

}  // namespace
