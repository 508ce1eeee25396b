#pragma once

#include <QAccessibleWidget>
#include <functional>
#include <map>
#include <vector>

#include "platform/accessible_node.h"

namespace wk::qt {

class StageWindow;

// The stage window as screen readers see it through Qt (AT-SPI on Linux):
// one child per node of the core's tree, and a last child of role
// Notification whose name is the latest announcement. Qt 6.4 has no
// announcement event, so a new announcement is told as a NameChanged on that
// child, which readers treat as a live region. The mirror follows the core's
// generation, once a frame, and only when it moved.
class StageAccessible : public QAccessibleWidget {
 public:
  StageAccessible(StageWindow* window, platform::AccessibilitySource& source);
  ~StageAccessible() override;

  // Makes the interface of a stage window; installed as a Qt factory.
  static QAccessibleInterface* factory(const QString& className, QObject* object);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QString text(QAccessible::Text t) const override;

  // Brings the mirror up to date and tells the readers what changed.
  void sync();
  // The node of a child, or null once it has gone.
  const platform::AccessibleNode* node(int id) const;
  int indexOfNode(int id) const;
  platform::AccessibilitySource& source() { return source_; }
  const QString& announcement() const { return announcement_; }
  QAccessibleInterface* announcer() const;

  // Told every event the mirror sends, before Qt is; Qt drops events while
  // no reader is attached, so tests watch here.
  static std::function<void(QAccessibleEvent&)>& eventObserver();

 private:
  QAccessibleInterface* interfaceFor(int id) const;
  void announce(const std::string& text);
  static void tell(QAccessibleEvent& event);

  platform::AccessibilitySource& source_;
  std::vector<platform::AccessibleNode> shown_;
  unsigned long long generation_ = ~0ull;
  mutable std::map<int, QAccessible::Id> children_;
  mutable QAccessible::Id announcer_ = 0;
  QString announcement_;
};

}  // namespace wk::qt
