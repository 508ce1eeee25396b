/*
 * Keeps, for each page code, an ordered list of the placements that artwork modules want on that
 * page. Modules make a placement with part and hand it to addPagePart; whoever builds the pages
 * reads the lists back with pageParts or asks hasPagePart for a name. All of them work on one map
 * shared by the whole program, so a reader sees just what was added before its call. Within a page
 * a name is unique, since a second part of the same name takes the place of the first, while
 * unnamed parts simply pile up.
 */
#include "artwork/page_parts.h"

#include <map>

namespace artwork {

namespace {
// The map lives inside the function so that it is made on first use, whichever module comes first.
// A std::map keeps its entries in place when others are added, so a reference to one page's list
// survives additions to other pages.
std::map<std::string, std::vector<platform::Placement>>& registry() {
  static std::map<std::string, std::vector<platform::Placement>> parts;
  return parts;
}
}  // namespace

void addPagePart(const std::string& code, platform::Placement p) {
  // A page code met for the first time gets an empty list here; the code is not checked against
  // the pages of the course.
  auto& list = registry()[code];
  for (auto& existing : list) {
    // Only a part with a name can replace another. Two unnamed parts must not count as the same
    // one, or the second would wipe out the first.
    if (!p.name.empty() && existing.name == p.name) {
      // The newcomer takes over the old one's position in the list as well. If "animation" stands
      // before "info" and is added again with another symbol, it still comes first.
      existing = std::move(p);
      return;
    }
  }
  list.push_back(std::move(p));
}

// Returns the list itself, not a copy. A caller should not hold on to the reference or loop over
// it while parts are added to the same page, since the list may move its elements, nor across
// clearPageParts, which destroys it.
const std::vector<platform::Placement>& pageParts(const std::string& code) {
  // The answer for a page without parts. It is static because a reference to it is returned, and
  // all such pages can share it as nobody can change it.
  static const std::vector<platform::Placement> none;
  // Looking up with find leaves the map alone; indexing would create an empty list for each page
  // merely asked about.
  auto it = registry().find(code);
  return it == registry().end() ? none : it->second;
}

// Goes through pageParts, so an unknown page simply answers false. An empty childName matches a
// part that was added without a name.
bool hasPagePart(const std::string& code, const std::string& childName) {
  for (const auto& p : pageParts(code)) {
    if (p.name == childName) return true;
  }
  return false;
}

// Empties all pages at once; the map itself stays and can be filled again. References obtained
// from pageParts before this call are no longer valid, except the one to the shared empty list.
void clearPageParts() { registry().clear(); }

// Fills in the name, the symbol and the position and leaves every other field of the placement at
// its default. The frame span is among those, since it is not known here on which frame the page
// will lie.
platform::Placement part(const std::string& childName, const std::string& symbol, double x, double y) {
  platform::Placement p;
  p.name = childName;
  p.symbol = symbol;
  p.x = x;
  p.y = y;
  return p;
}

}  // namespace artwork
