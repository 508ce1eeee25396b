/*
 * Presents the stage to screen readers as one parent with a flat list of children: one for each
 * node of the source, then one for announcements. shown_ is a copy of the source's nodes; a node's
 * child holds only an id and answers from that copy. sync() replaces the copy when the source's
 * generation has changed and tells Qt what differs. Actions run the other way, from a child to the
 * source, followed by a sync(). Child interfaces are made when first needed and stay registered
 * until their node goes or the stage is destroyed.
 */
#include "host_qt/stage_accessible.h"

#include <QAccessibleActionInterface>
#include <QWindow>
#include <algorithm>

#include "host_qt/stage_window.h"
#include "platform/runtime.h"

namespace wk::qt {

using platform::AccessibleNode;
using platform::AccessibleRole;

namespace {

QAccessible::Role qtRole(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Heading: return QAccessible::Heading;
    case AccessibleRole::Text: return QAccessible::StaticText;
    case AccessibleRole::Image: return QAccessible::Graphic;
    case AccessibleRole::Button: return QAccessible::Button;
    case AccessibleRole::Radio: return QAccessible::RadioButton;
    case AccessibleRole::Checkbox: return QAccessible::CheckBox;
    // Qt has no roles of their own for a piece and its targets: they are
    // buttons, told apart by their description.
    case AccessibleRole::Draggable: return QAccessible::Button;
    case AccessibleRole::DropTarget: return QAccessible::Button;
    case AccessibleRole::ComboBox: return QAccessible::ComboBox;
    case AccessibleRole::ListBox: return QAccessible::List;
    case AccessibleRole::ListItem: return QAccessible::ListItem;
  }
  // Reached only by a value outside the cases above; it is then read as plain text.
  return QAccessible::StaticText;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// What the name alone does not say, in the course's language.
QString describe(const AccessibleNode& n) {
  // The parts are joined in a fixed order: a draggable piece described as "Wolke" that is held and
  // marked right gives "Wolke, aufgenommen, richtig". With no parts the result is empty.
  QStringList parts;
  if (!n.description.empty()) parts << qs(n.description);
  if (n.role == AccessibleRole::Draggable) parts << (n.has(platform::kGrabbed) ? "aufgenommen" : "zum Aufnehmen");
  if (n.role == AccessibleRole::DropTarget) parts << "Ablageziel";
  if (n.has(platform::kRight)) parts << "richtig";
  if (n.has(platform::kWrong)) parts << "falsch";
  return parts.join(", ");
}

// A child of the stage without children or an object of its own.
class LeafAccessible : public QAccessibleInterface {
 public:
  explicit LeafAccessible(StageAccessible* stage) : stage_(stage) {}
  // There is no QObject behind a child, so Qt knows it by the id it gets when the stage registers
  // it.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return stage_->window(); }
  QAccessibleInterface* parent() const override { return stage_; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  StageAccessible* stage_;
};

// One node of the core's tree. It holds only the node's id and asks the
// stage for the node each time, so it never reads a stale copy.
class NodeAccessible : public LeafAccessible, public QAccessibleActionInterface {
 public:
  NodeAccessible(StageAccessible* stage, int id) : LeafAccessible(stage), id_(id) {}

  // Turns false as soon as the stage's copy no longer holds the id, even while the interface
  // itself still exists.
  bool isValid() const override { return stage_->node(id_) != nullptr; }

  QString text(QAccessible::Text t) const override {
    const AccessibleNode* n = stage_->node(id_);
    if (!n) return {};
    switch (t) {
      case QAccessible::Name: return qs(n->name);
      case QAccessible::Value: return qs(n->value);
      case QAccessible::Description: return describe(*n);
      default: return {};
    }
  }

  QRect rect() const override {
    const AccessibleNode* n = stage_->node(id_);
    QWidget* w = qobject_cast<QWidget*>(stage_->object());
    if (!n || !w) return {};
    // The bounds count from the window's top left corner, and only that corner is mapped to the
    // screen. Fractions are cut off: x 10.7 and width 50.9 become 10 and 50.
    QRect local(static_cast<int>(n->bounds.x), static_cast<int>(n->bounds.y), static_cast<int>(n->bounds.width),
                static_cast<int>(n->bounds.height));
    return QRect(w->mapToGlobal(local.topLeft()), local.size());
  }

  QAccessible::Role role() const override {
    const AccessibleNode* n = stage_->node(id_);
    return n ? qtRole(n->role) : QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    const AccessibleNode* n = stage_->node(id_);
    if (!n) {
      s.invalid = true;
      return s;
    }
    // A disabled node may offer no action and is still a control. Without the second test it would
    // be reported as read-only text.
    const bool control = n->actions != 0 || n->has(platform::kDisabled);
    s.focusable = n->actions != 0;
    s.focused = n->has(platform::kFocused);
    s.disabled = n->has(platform::kDisabled);
    s.checkable = n->role == AccessibleRole::Radio || n->role == AccessibleRole::Checkbox;
    s.checked = n->has(platform::kChecked);
    s.expandable = n->has(platform::kExpandable);
    s.expanded = n->has(platform::kExpanded);
    // Both flags are needed: a node that cannot expand is neither expanded nor collapsed.
    s.collapsed = n->has(platform::kExpandable) && !n->has(platform::kExpanded);
    s.selectable = n->role == AccessibleRole::ListItem;
    s.selected = n->has(platform::kSelected);
    s.pressed = n->has(platform::kGrabbed);
    s.readOnly = !control;
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters. This class has two bases, and the action part lies at another address than
    // the QAccessibleInterface part, so a plain `this` would give Qt a wrong pointer through
    // void*.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // Every node has at most one action: a press that the core runs through
  // the keyboard path (focus, then Space, or the arrows and Enter in a list).
  QStringList actionNames() const override {
    const AccessibleNode* n = stage_->node(id_);
    if (!n || n->actions == 0) return {};
    // The name offered here is the one doAction() accepts; other names are ignored there.
    return {n->role == AccessibleRole::Radio ? toggleAction() : pressAction()};
  }
  QString localizedActionDescription(const QString& name) const override {
    const AccessibleNode* n = stage_->node(id_);
    if (!n || !actionNames().contains(name)) return {};
    if (n->actions & platform::kPickUp) return "Aufnehmen";
    if (n->actions & platform::kDrop) return "Hier ablegen";
    return n->role == AccessibleRole::Radio ? "Auswählen" : "Auslösen";
  }
  void doAction(const QString& name) override {
    const AccessibleNode* n = stage_->node(id_);
    if (!n || !actionNames().contains(name)) return;
    // Copied out because `n` points into the stage's list, which a sync() replaces.
    unsigned actions = n->actions;
    // Keeps the lowest set bit, so one action is passed on even if several are set: for binary
    // 0110, ~0110 + 1 ends in 1010, and the two share 0010.
    stage_->source().perform(id_, actions & (~actions + 1));
    // Brings the copy up to date at once, so that a reader asking right after the action gets its
    // result.
    stage_->sync();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {"Space"}; }

 private:
  int id_;
};

// The live region: its name is the latest announcement.
class AnnouncerAccessible : public LeafAccessible {
 public:
  using LeafAccessible::LeafAccessible;
  bool isValid() const override { return true; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? stage_->announcement() : QString(); }
  // Announcements have no place on the screen: the rectangle is empty, the state says invisible,
  // and childAt() does not look here.
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    s.invisible = true;
    return s;
  }
};

}  // namespace

StageAccessible::StageAccessible(StageWindow* window, platform::AccessibilitySource& source)
    : QAccessibleWidget(window, QAccessible::Client, "Wetterkurs"), source_(source) {
  source_.setAnnouncementListener([this](const std::string& text) { announce(text); });
  source_.setEnabled(true);
  // The first copy is taken without events. The generation is noted with it, so sync() has nothing
  // to do until the source changes again.
  shown_ = source_.nodes();
  generation_ = source_.generation();
}

// source_ is a reference to something that may already be gone. Its address is compared with what
// the runtime holds now, and it is called only if they match.
StageAccessible::~StageAccessible() {
  // The window may outlive the course it shows.
  if (platform::Runtime::exists() && platform::Runtime::instance().accessibility() == &source_) {
    source_.setAnnouncementListener(nullptr);
    source_.setEnabled(false);
  }
  // The children hold a plain pointer to this stage, so they must not stay registered after it.
  // Deleting by id also frees the interface.
  for (const auto& [id, qid] : children_) QAccessible::deleteAccessibleInterface(qid);
  if (announcer_) QAccessible::deleteAccessibleInterface(announcer_);
}

QAccessibleInterface* StageAccessible::factory(const QString&, QObject* object) {
  auto* window = qobject_cast<StageWindow*>(object);
  // With null, Qt goes on to ask its other factories, so other widgets and a window without a
  // source are left to them.
  if (!window || !window->accessibilitySource()) return nullptr;
  return new StageAccessible(window, *window->accessibilitySource());
}

QString StageAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return "Wetterkurs";
  return QAccessibleWidget::text(t);
}

// The pointer goes into shown_ and holds only until the next sync(). Null means the id is not in
// the present copy.
const AccessibleNode* StageAccessible::node(int id) const {
  auto it = std::find_if(shown_.begin(), shown_.end(), [id](const AccessibleNode& n) { return n.id == id; });
  return it == shown_.end() ? nullptr : &*it;
}

int StageAccessible::indexOfNode(int id) const {
  auto* n = node(id);
  // The distance from the start of the vector is the index: the third node gives 2.
  return n ? static_cast<int>(n - shown_.data()) : -1;
}

// The extra child is the announcer, which comes last. With 5 nodes the count is 6, nodes have the
// indexes 0 to 4 and the announcer has 5.
int StageAccessible::childCount() const { return static_cast<int>(shown_.size()) + 1; }

// The same id gives the same interface until its node goes, so a reader can keep hold of it and
// events name the object it knows. The map is filled from const methods, because Qt's questions
// for children are const.
QAccessibleInterface* StageAccessible::interfaceFor(int id) const {
  auto it = children_.find(id);
  if (it != children_.end()) return QAccessible::accessibleInterface(it->second);
  auto* iface = new NodeAccessible(const_cast<StageAccessible*>(this), id);
  children_[id] = QAccessible::registerAccessibleInterface(iface);
  return iface;
}

QAccessibleInterface* StageAccessible::announcer() const {
  if (!announcer_) announcer_ = QAccessible::registerAccessibleInterface(new AnnouncerAccessible(const_cast<StageAccessible*>(this)));
  return QAccessible::accessibleInterface(announcer_);
}

QAccessibleInterface* StageAccessible::child(int index) const {
  if (index < 0 || index > static_cast<int>(shown_.size())) return nullptr;
  if (index == static_cast<int>(shown_.size())) return announcer();
  return interfaceFor(shown_[static_cast<std::size_t>(index)].id);
}

int StageAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child) return -1;
  if (announcer_ && child == QAccessible::accessibleInterface(announcer_)) return static_cast<int>(shown_.size());
  // Compares interfaces, not node contents. A child whose id has left the copy gives -1 through
  // indexOfNode().
  for (const auto& [id, qid] : children_) {
    if (QAccessible::accessibleInterface(qid) == child) return indexOfNode(id);
  }
  return -1;
}

QAccessibleInterface* StageAccessible::childAt(int x, int y) const {
  auto* w = qobject_cast<QWidget*>(object());
  if (!w) return nullptr;
  QPoint p = w->mapFromGlobal(QPoint(x, y));
  // Controls lie over texts and pictures: the last match is the topmost.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    // The first pass takes only nodes with an action, so a button is found even where a picture
    // later in the list covers the same point.
    if (it->bounds.contains(p.x(), p.y()) && it->actions != 0) return interfaceFor(it->id);
  }
  // Nothing to press lies here, so texts, pictures and controls without an action count as well.
  for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
    if (it->bounds.contains(p.x(), p.y())) return interfaceFor(it->id);
  }
  return nullptr;
}

QAccessibleInterface* StageAccessible::focusChild() const {
  for (const auto& n : shown_) {
    if (n.has(platform::kFocused)) return interfaceFor(n.id);
  }
  return nullptr;
}

void StageAccessible::sync() {
  // Cheap to call when nothing has changed. Past this line the whole list is read and compared
  // anew.
  if (source_.generation() == generation_) return;
  // The new copy must be in place before any event goes out, as a reader may answer an event by
  // asking a child, and children read shown_.
  std::vector<AccessibleNode> before = std::move(shown_);
  shown_ = source_.nodes();
  generation_ = source_.generation();
  auto* w = object();
  // Gone nodes first, so no reader asks them for more.
  for (const auto& old : before) {
    if (node(old.id)) continue;
    auto it = children_.find(old.id);
    // A node without an interface was never handed to a reader, so there is nothing to take back.
    if (it == children_.end()) continue;
    // The event needs the interface alive, so it is told first and the interface deleted after.
    QAccessibleEvent gone(QAccessible::accessibleInterface(it->second), QAccessible::ObjectDestroyed);
    tell(gone);
    QAccessible::deleteAccessibleInterface(it->second);
    children_.erase(it);
  }
  for (const auto& n : shown_) {
    // Matched by id, not by place, so a node that only moved in the list is not taken for a new
    // one.
    auto old = std::find_if(before.begin(), before.end(), [&n](const AccessibleNode& b) { return b.id == n.id; });
    if (old == before.end()) {
      QAccessibleEvent made(interfaceFor(n.id), QAccessible::ObjectCreated);
      tell(made);
      continue;
    }
    if (old->name != n.name) {
      QAccessibleEvent e(interfaceFor(n.id), QAccessible::NameChanged);
      tell(e);
    }
    // describe() puts right and wrong into words, so a change of these two bits changes the
    // description even when the node's own text stays the same.
    if (old->description != n.description || (old->states & (platform::kRight | platform::kWrong)) !=
                                                   (n.states & (platform::kRight | platform::kWrong))) {
      QAccessibleEvent e(interfaceFor(n.id), QAccessible::DescriptionChanged);
      tell(e);
    }
    if (old->value != n.value) {
      QAccessibleValueChangeEvent e(interfaceFor(n.id), qs(n.value));
      tell(e);
    }
    if (old->states != n.states) {
      // A flag set here says that this state differs, not that it is now on; the reader asks
      // state() for the present value.
      QAccessible::State changed;
      changed.checked = old->has(platform::kChecked) != n.has(platform::kChecked);
      changed.disabled = old->has(platform::kDisabled) != n.has(platform::kDisabled);
      changed.expanded = old->has(platform::kExpanded) != n.has(platform::kExpanded);
      // For a node that can expand, the two change together: opening it sets one and clears the
      // other.
      changed.collapsed = changed.expanded;
      changed.selected = old->has(platform::kSelected) != n.has(platform::kSelected);
      changed.pressed = old->has(platform::kGrabbed) != n.has(platform::kGrabbed);
      changed.focused = old->has(platform::kFocused) != n.has(platform::kFocused);
      QAccessibleStateChangeEvent e(interfaceFor(n.id), changed);
      tell(e);
    }
    // Sent only to the node that gains the focus. When it moves from node 3 to node 7, both get a
    // state change, but only 7 gets this event.
    if (n.has(platform::kFocused) && !old->has(platform::kFocused)) {
      QAccessibleEvent e(interfaceFor(n.id), QAccessible::Focus);
      tell(e);
    }
  }
  // Follows every change of generation, even if the order of the children is the same as before.
  QAccessibleEvent reorder(w, QAccessible::ObjectReorder);
  tell(reorder);
}

std::function<void(QAccessibleEvent&)>& StageAccessible::eventObserver() {
  // One observer shared by all stages, empty until someone sets it through the returned reference.
  static std::function<void(QAccessibleEvent&)> fn;
  return fn;
}

void StageAccessible::tell(QAccessibleEvent& event) {
  // The observer sees the event before Qt does.
  if (eventObserver()) eventObserver()(event);
  QAccessible::updateAccessibility(&event);
}

void StageAccessible::announce(const std::string& text) {
  // Stored before the event, because the reader then asks the announcer for its name. The texts
  // are not compared, so the same announcement made twice is told twice.
  announcement_ = qs(text);
  QAccessibleEvent e(announcer(), QAccessible::NameChanged);
  tell(e);
}

}  // namespace wk::qt
