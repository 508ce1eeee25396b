/*
 * Finds text that does not fit its fixed box, or whose wrapping parts a number from its unit, and
 * prints the finds as JSON lines. A recursive walk over a display tree does the measuring. It is
 * fed either with pieces built from the library's clip data or with the live stage while a console
 * is driven through the course. Both routes gather into a listing that drops repeats, since the
 * same field is met again frame after frame. The course route changes the console's state: it
 * jumps between pages, advances time, clicks and answers exercises.
 */
#include "console/text_fit.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <set>
#include <tuple>

#include "console/console.h"
#include "console/json.h"
#include "console/monkey.h"
#include "course_screen/course_screen.h"
#include "exercises/exercise.h"
#include "platform/clip_data.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "platform/text_field.h"
#include "shell/navigation.h"

namespace wk {

using namespace platform;

namespace {

// What the painter allows before it cuts: half a pixel.
constexpr double kSlack = 0.5;
// Hot spots made almost invisible are not read.
constexpr double kUnseenAlpha = 0.05;

bool shown(const DisplayObject& node) { return node.visible && node.alpha > kUnseenAlpha; }

// The units the course writes after a number, and the signs that may end
// the word.
bool isUnit(std::string word) {
  static const std::set<std::string> units = {"%", "\u00b0C", "\u00b0", "km", "km/h", "m", "mm", "cm", "\u00b5m",
                                              "m/s", "hPa", "g", "g/m\u00b3", "kg", "K", "W/m\u00b2", "kW", "h", "s",
                                              "min", "Uhr", "Grad", "Prozent"};
  // Strips trailing signs one at a time until a pass removes nothing, so "%)." becomes "%". A word
  // made only of such signs ends up empty and is no unit.
  for (bool trimmed = true; trimmed && !word.empty();) {
    trimmed = false;
    if (std::string(".,;:!?)\"").find(word.back()) != std::string::npos) {
      word.pop_back();
      trimmed = true;
    } else if (word.size() >= 3 && word.compare(word.size() - 3, 3, "\u201c") == 0) {
      word.resize(word.size() - 3);  // a closing quotation mark
      trimmed = true;
    }
  }
  return units.count(word) > 0;
}

bool endsInNumber(const std::string& line) {
  return !line.empty() && line.back() >= '0' && line.back() <= '9';
}

void collect(const DisplayObject& node, const std::string& path, const std::string& where,
             std::vector<TextOverflow>& out) {
  // Returning here skips the whole subtree, so a visible child of a hidden parent is not measured.
  if (!shown(node)) return;
  if (const auto* field = dynamic_cast<const TextField*>(&node)) {
    if (field->sizeMode() == TextField::Size::Fixed && !field->text().empty() && field->format().size > 0) {
      Rect b = field->contentBounds();
      // For a field turned by 90 degrees the sides of the bounds are exchanged, so the line width
      // is held against the bounds' height. The tolerance absorbs rounding in the angle.
      const bool turned = std::abs(field->rotation - 90) < 1e-9;
      TextOverflow o;
      o.where = where;
      o.path = path;
      o.text = field->text();
      o.boxW = turned ? b.height : b.width;
      o.boxH = turned ? b.width : b.height;
      o.needW = field->textWidth() + 2 * kTextGutter;
      o.needH = field->textHeight() + 2 * kTextGutter;
      // With a box 100 wide, a need of 100.5 still passes and 100.6 is reported. The entry is
      // copied, because the splits below start from it.
      if (o.needW > o.boxW + kSlack || o.needH > o.boxH + kSlack) out.push_back(o);
      if (field->wordWrap()) {
        for (auto& at : numberUnitBreaks(field->text(), field->lines())) {
          // Each break gets its own entry, so one field can yield an overflow and several splits.
          // A filled `split` is what tells the two kinds apart later.
          TextOverflow split = o;
          split.split = std::move(at);
          out.push_back(std::move(split));
        }
      }
    }
  }
  // Unnamed siblings all become "?" and share a path; only their text then keeps them apart in a
  // listing.
  for (const auto& child : node.children()) {
    const std::string name = child->name.empty() ? "?" : child->name;
    collect(*child, path.empty() ? name : path + "/" + name, where, out);
  }
}

// Adds what is new on this page.
struct Listing {
  std::vector<TextOverflow> found;
  // Page, path and text with the split appended. Sizes are left out, so a text that recurs with
  // other measurements keeps those of its first sighting.
  std::set<std::tuple<std::string, std::string, std::string>> seen;

  void add(std::vector<TextOverflow> more) {
    for (auto& o : more) {
      if (seen.emplace(o.where, o.path, o.text + o.split).second) found.push_back(std::move(o));
    }
  }
};

class CourseLook {
 public:
  CourseLook(Console& c, Listing& listing) : c_(c), listing_(listing) {}

  void look(const std::string& code) { listing_.add(overflowsIn(c_.runtime().stage(), code)); }

  // Runs the page on until all is quiet, looking after every frame.
  void settle(const std::string& code) {
    // 36,000 frames at most, so a page that never falls quiet cannot hold up the walk for good.
    constexpr int kMaxFrames = 60 * 60 * 10;
    for (int i = 0; i < kMaxFrames && c_.busy(); ++i) {
      c_.host().advance(kFrameMs);
      look(code);
    }
    // These frames run even if the page was quiet from the start, so changes that come just after
    // the quiet are seen too.
    for (int i = 0; i < 3; ++i) {
      c_.host().advance(kFrameMs);
      look(code);
    }
  }

  void pressNextIfShown(const std::string& code) {
    auto& nav = c_.screen().navigation;
    if (!nav || !nav->isShown("navNEXT")) return;
    // Presses closer together than the bar's filter would be swallowed.
    c_.host().advance(150);
    Rect b = nav->button("navNEXT")->windowBounds();
    c_.click(b.x + b.width / 2, b.y + b.height / 2);
    settle(code);
  }

  void page(const std::string& code) {
    c_.screen().jumpDirectTo(code);
    // Looks once before any time passes, which catches texts that the first frame would already
    // replace.
    look(code);
    settle(code);
    answer(code);
    // Back on the main menu, the offer to go on names this page.
    const std::string menu = c_.screen().menu;
    if (code == menu) return;
    c_.screen().jumpDirectTo(menu);
    settle(menu);
  }

 private:
  void answer(const std::string& code) {
    Exercise* e = exerciseOn(c_);
    if (!e) return;
    answerWrong(c_, *e);
    look(code);
    if (!e->evaluated) pressNextIfShown(code);
    // Fetched anew because pressing on runs the page, and the earlier pointer may no longer be the
    // current exercise. The right answer is given only if the wrong one did not already lead to an
    // evaluation.
    e = exerciseOn(c_);
    if (e && !e->evaluated) {
      answerRight(c_, *e);
      look(code);
      if (!e->evaluated) pressNextIfShown(code);
    }
  }

  Console& c_;
  Listing& listing_;
};

}  // namespace

std::vector<TextOverflow> overflowsIn(const DisplayObject& root, const std::string& where) {
  std::vector<TextOverflow> out;
  collect(root, root.name, where, out);
  return out;
}

std::vector<TextOverflow> artworkOverflows(const Library& library) {
  Listing listing;
  for (const auto& symbol : library.symbols()) {
    ClipDataPtr data = library.data(symbol);
    if (!data) continue;
    for (const auto& p : data->placements) {
      if (!p.make || !p.visible) continue;
      DisplayPtr art = p.make();
      if (!art) continue;
      // Named before the walk, so that the reported path starts with the placement's name.
      art->name = p.name;
      listing.add(overflowsIn(*art, symbol));
    }
  }
  return listing.found;
}

std::vector<TextOverflow> courseOverflows(Console& console, const std::string& from, const std::string& to) {
  Listing listing;
  auto& list = console.screen().indexList;
  if (!list) return {};
  CourseLook course(console, listing);
  // Both ends are included. An empty `to` matches no four-character code, so the walk runs to the
  // end of the list; so does a `to` that stands before `from`, as rows are skipped until `from` is
  // reached.
  bool on = from.empty();
  for (const auto& row : *list) {
    if (row.type == "group" || row.target.size() != 4) continue;
    if (!on && row.target == from) on = true;
    if (!on) continue;
    course.page(row.target);
    if (row.target == to) break;
  }
  return listing.found;
}

std::vector<std::string> numberUnitBreaks(const std::string& text, const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // Written as `i + 1 < size` because `size - 1` would wrap around for an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& before = lines[i];
    const std::string& after = lines[i + 1];
    if (!endsInNumber(before) || after.empty()) continue;
    const std::string unit = after.substr(0, after.find(' '));
    // Only breaks the layout made at a space; a line the author ended stays.
    if (!isUnit(unit) || text.find(before + " " + unit) == std::string::npos) continue;
    // The last word of the line: "about 100" followed by "% of" gives "100 / %". A line without a
    // space is taken whole.
    const std::string number = before.substr(before.rfind(' ') == std::string::npos ? 0 : before.rfind(' ') + 1);
    out.push_back(number + " / " + unit);
  }
  return out;
}

std::string overflowJson(const TextOverflow& o) {
  auto size = [](double w, double h) {
    // Rounded up, so a box of 100.4 and a need of 100.95 both print as 101 although the text
    // counts as too wide.
    return std::to_string(static_cast<long>(std::ceil(w))) + "x" + std::to_string(static_cast<long>(std::ceil(h)));
  };
  Json j;
  j.begin();
  if (!o.split.empty()) {
    j.field("split", o.where);
    j.field("path", o.path);
    j.field("text", o.text);
    j.field("at", o.split);
    j.end();
    return j.str();
  }
  j.field("overflow", o.where);
  j.field("path", o.path);
  j.field("text", o.text);
  j.field("box", size(o.boxW, o.boxH));
  j.field("needs", size(o.needW, o.needH));
  j.end();
  return j.str();
}

void registerTextFitConsole() {
  Console::addCommand("fit", [](Console& c, const Console::Args& a) -> std::string {
    if (a.size() > 2) return "usage: fit [FROM [TO]]";
    auto& list = c.screen().indexList;
    if (!list) return "no course";
    for (const auto& code : a) {
      // Checked before the walk, which would otherwise find no start for an unknown code and visit
      // nothing.
      bool known = std::any_of(list->begin(), list->end(),
                               [&](const auto& row) { return row.type != "group" && row.target == code; });
      if (!known || code.size() != 4) return "no page '" + code + "' in the course";
    }
    auto found = artworkOverflows(Library::instance());
    auto walked = courseOverflows(c, a.empty() ? "" : a[0], a.size() < 2 ? "" : a[1]);
    found.insert(found.end(), walked.begin(), walked.end());
    for (const auto& o : found) std::cout << overflowJson(o) << "\n";
    auto splits = std::count_if(found.begin(), found.end(), [](const TextOverflow& o) { return !o.split.empty(); });
    Json j;
    j.begin();
    // Splits share the list with the overflows and are taken out here: five entries with two
    // splits count as three overflows.
    j.field("overflows", static_cast<double>(found.size() - static_cast<std::size_t>(splits)));
    j.field("splits", static_cast<double>(splits));
    j.end();
    std::cout << j.str() << "\n" << std::flush;
    return "";
  });
}

}  // namespace wk
