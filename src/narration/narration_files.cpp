/*
 * Works out which recordings the course needs and how long each nominally lasts. Page codes are
 * turned into file ids through the ditto column of the narration table, and the resulting list is
 * freed of duplicates while its order is kept.
 */
#include "narration/narration_files.h"

#include <set>

#include "narration/narration_script.h"
#include "narration/narration_table.h"

namespace velkaro {

// The order here is the order of narrationFileIds(), so moving a code moves its file there too.
const std::vector<std::string>& narratedPageCodes() {
  // Chapters 1 to 7 one line each, then the five summaries.
  static const std::vector<std::string> codes = {
      "1000",
      "2100", "2110", "2115", "2120", "2125", "2200", "2400", "2410",
      "3100", "3110", "3200", "3210", "3215", "3400", "3410", "3420",
      "4100", "4110", "4120", "4135", "4145", "4200", "4220", "4235", "4300", "4305", "4310", "4315", "4325",
      "4340", "4345", "4400", "4410", "4415", "4425", "4440", "4445", "4450", "4455", "4460", "4600", "4640",
      "5100", "5200", "5205", "5210", "5215", "5220", "5225", "5230", "5235", "5240", "5245", "5400", "5420",
      "6100", "6105", "6125", "6200", "6205", "6210", "6235", "6240", "6300", "6305", "6310", "6315", "6320",
      "6325", "6330", "6500", "6510", "6520",
      "7100", "7105", "7120", "7200", "7210", "7300", "7310", "7315",
      "2300", "2312", "2314", "2316", "2318", "2320",
      "3300", "3310", "3312", "3314", "3316", "3318", "3320",
      "4500", "4512", "4514", "4516", "4522", "4524", "4530", "4540", "4541", "4542", "4543", "4544", "4545",
      "4550", "4551", "4552", "4553", "4554", "4555", "4556", "4557", "4558", "4559",
      "5300", "5310", "5320", "5322", "5323", "5324", "5326", "5328",
      "6400", "6412", "6414", "6416", "6418", "6422", "6423", "6424", "6430", "6431", "6432", "6433", "6434",
      "6435", "6436",
  };
  return codes;
}

// AudioManager::playAudio applies the same ditto rule on its own; a change to one must be made in
// the other.
std::string narrationFileId(const std::string& id) {
  const AudioEntry* row = findNarration(id);
  return row && !row->ditto.empty() ? row->ditto : id;
}

// Expects a file id, so a page code with a ditto must go through narrationFileId() first.
unsigned nominalNarrationMs(const std::string& fileId) { return speechEndMs(fileId); }

std::vector<std::string> narrationFileIds() {
  std::vector<std::string> files;
  std::set<std::string> seen;
  auto add = [&](const std::string& file) {
    // The set tells what is new and the vector keeps the order: two pages sharing a file list it
    // once, at the first page's place.
    if (seen.insert(file).second) files.push_back(file);
  };
  for (const auto& code : narratedPageCodes()) add(narrationFileId(code));
  // Feedback ids are added as they stand, without a ditto lookup.
  for (const char* id : kFeedbackNarrations) add(id);
  return files;
}

}  // namespace velkaro
