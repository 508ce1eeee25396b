/*
 * Keeps the page codes of each exercise kind in function-local statics, filled on first use and
 * returned by reference. Callers share one list, and the views in it stay valid because they point
 * at string literals.
 */
#include "exercises/exercise_pages.h"

namespace wk {

const std::vector<std::string_view>& singleChoicePages() {
  static const std::vector<std::string_view> pages = {"2400", "3420", "4600", "5400", "5420", "6510"};
  return pages;
}

const std::vector<std::string_view>& multipleChoicePages() {
  static const std::vector<std::string_view> pages = {"2410", "3400", "3410"};
  return pages;
}

const std::vector<std::string_view>& dragDropPages() {
  static const std::vector<std::string_view> pages = {"4135", "4200", "4640", "5215", "5230", "6500", "7310", "7315"};
  return pages;
}

const std::vector<std::string_view>& pulldownPages() {
  static const std::vector<std::string_view> pages = {"6520", "7300"};
  return pages;
}

const std::vector<std::string_view>& exercisePages() {
  static const std::vector<std::string_view> pages = [] {
    std::vector<std::string_view> all;
    // The four kind lists are joined in this order, 6 + 3 + 8 + 2 = 19 codes; a code added to one
    // of them turns up here too.
    for (const auto* kind : {&singleChoicePages(), &multipleChoicePages(), &dragDropPages(), &pulldownPages()}) {
      all.insert(all.end(), kind->begin(), kind->end());
    }
    return all;
  }();
  return pages;
}

}  // namespace wk
