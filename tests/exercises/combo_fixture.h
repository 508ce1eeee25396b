#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercises/combo_button.h"
#include "platform/shape.h"
#include "platform/text_field.h"
#include "support/event_recorder.h"
#include "support/sim_fixture.h"

namespace wktest {

// A page with placeholders on the simulated stage, and combo boxes drawn into
// it, for the control on its own.
class ComboFixture : public SimFixture {
 public:
  static constexpr double kW = 200;
  static constexpr double kH = 28;

  ComboFixture() {
    page = platform::make<platform::Container>("page");
    stage().addChild(page);
  }

  // A box at the placeholder `name`, placed at (x, y) on `into`.
  std::shared_ptr<velkaro::ComboButton> makeBox(const std::string& name, double x, double y,
                                                std::vector<std::string> lines, unsigned choice = 0,
                                                unsigned window = 0, std::shared_ptr<platform::Container> into = {}) {
    if (!into) into = page;
    auto field = platform::makeRect(0, 0, kW, kH, 0xDDDDDD);
    field->name = name;
    field->x = x;
    field->y = y;
    into->addChild(field);
    auto box = std::make_shared<velkaro::ComboButton>(into, into, name, std::move(lines), choice, window);
    changes.watch(*box, velkaro::ComboButton::kComboChange, name);
    return box;
  }

  static std::vector<std::string> numbered(unsigned n) {
    std::vector<std::string> out;
    for (unsigned i = 1; i <= n; ++i) out.push_back("Zeile " + std::to_string(i));
    return out;
  }

  void clickBox(const velkaro::ComboButton& box) { click(*box.current()->childByName("btn")); }
  void clickText(const velkaro::ComboButton& box) { click(*box.choiceText()); }
  void clickRow(unsigned line) {
    auto items = velkaro::ComboButton::comboItems();
    ASSERT_TRUE(items);
    auto row = items->childByName(std::to_string(line));
    ASSERT_TRUE(row) << line;
    click(*row);
  }
  void key(int code, int charCode = 0) { input().key(code, charCode); }

  // A part of the open list ("up", "down", "track", "thumb").
  static platform::DisplayPtr listPart(const std::string& name) {
    auto list = velkaro::ComboButton::combo();
    return list ? list->childByName(name) : nullptr;
  }
  // The name of the first row shown.
  static std::string firstRow() {
    auto items = velkaro::ComboButton::comboItems();
    return items && items->numChildren() > 0 ? items->childAt(0)->name : "";
  }

  std::shared_ptr<platform::Container> page;
  EventRecorder changes;
};

}  // namespace wktest
