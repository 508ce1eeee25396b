#pragma once

#include <string>
#include <vector>

#include "platform/clip_data.h"

namespace artwork {

// Children that a page's frame holds besides its title: the artwork of each
// subsystem adds its pieces here before the chapter clips are made. The
// frame span of a part is set to the page's frame.
void addPagePart(const std::string& code, platform::Placement part);
const std::vector<platform::Placement>& pageParts(const std::string& code);
bool hasPagePart(const std::string& code, const std::string& childName);
void clearPageParts();

// Placement of a library symbol under a name, for addPagePart.
platform::Placement part(const std::string& childName, const std::string& symbol, double x = 0, double y = 0);

}  // namespace artwork
