#pragma once

#include <string_view>
#include <vector>

namespace wk {

// The exercise pages of each kind, by page code; what registers their
// behaviours and what counts them in the learner's score read the same lists.
const std::vector<std::string_view>& singleChoicePages();
const std::vector<std::string_view>& multipleChoicePages();
const std::vector<std::string_view>& dragDropPages();
const std::vector<std::string_view>& pulldownPages();
// All of them, in no particular order.
const std::vector<std::string_view>& exercisePages();

}  // namespace wk
