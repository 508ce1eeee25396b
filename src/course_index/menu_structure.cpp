/*
 * Builds the course's table of contents as one flat list of rows in reading order, where a row's
 * level alone gives its place in the tree. Constant tables declare the rows; the constructor
 * copies those its variant needs into the shared list, chapter by chapter. Up to that point kind
 * and depth are still packed into target and label, and one closing postPass unpacks them. Each
 * row must go through that pass exactly once, so addSummary, which extends a finished list, runs
 * it over its new rows alone.
 */
#include "course_index/menu_structure.h"

#include <algorithm>
#include <cassert>
#include <span>

namespace velkaro {

namespace {

// A row as the table declares it. The target's prefix gives the kind ("c_"
// group, "i_" page, "a_" exercise page, "o_" add-on page); the label's leading
// blanks give the depth in the tree. The post-pass turns both into fields.
struct DeclaredRow {
  // After the prefix comes a code whose digits carry the hierarchy: one for a chapter, two for a
  // theme, four for a page. CourseScreen::fillHeader depends on it: for page 2110 it looks up rows
  // "2" and "21" to find the chapter and theme labels.
  const char* target;
  // The film pages 2000 to 7000 declare false here. CourseScreen::labelJump enables HALT on a page
  // without narration whose code ends in "000", so flag and code have to agree.
  bool audio;
  bool required;
  bool active;
  const char* label;
};

// Every launch menu carries the same title; only its code differs.
constexpr DeclaredRow kMenuFullCourse = {"i_0500", false, false, true, "Hauptmenü"};
// Like the other menu rows it has no leading blanks and ends at level 0, beside the chapters and
// not above them.
constexpr DeclaredRow kMenuLessons = {"i_0550", false, false, true, "Hauptmenü"};
constexpr DeclaredRow kMenuExercises = {"i_0590", false, false, true, "Hauptmenü"};

// target    audio  required active  label
constexpr DeclaredRow kChapter1[] = {
    {"c_1",    false, true,  true,  "Überblick in Filmen"},
    {"c_10",   false, true,  true,  " Kurzfilme"},
    {"i_1000", true,  true,  true,  "  Das Wetter in sechs Kurzfilmen"},
};

// Kept apart from the chapter's lessons because every variant lists the chapter row, even the one
// that leaves the lesson themes out.
constexpr DeclaredRow kGroup2 = {"c_2", false, true, true, "Atmosphäre"};
// A theme row must come directly before its pages: nothing but order and depth ties a page to its
// theme.
constexpr DeclaredRow kLessons2[] = {
    {"c_20",   false, true,  true,  " Einführung"},
    {"i_2000", false, true,  true,  "  Film: Die Lufthülle der Erde"},
    {"c_21",   false, true,  true,  " Aufbau der Atmosphäre"},
    {"i_2100", true,  true,  true,  "  Die Stockwerke der Atmosphäre"},
    {"i_2110", true,  true,  true,  "  Die Troposphäre"},
    {"i_2115", true,  true,  true,  "  Stratosphäre und Ozonschicht"},
    {"i_2120", true,  true,  true,  "  Mesosphäre und Thermosphäre"},
    {"i_2125", true,  true,  true,  "  Die Temperatur in der Höhe"},
    {"c_22",   false, true,  true,  " Zusammensetzung der Luft"},
    {"i_2200", true,  true,  true,  "  Die Gase der Luft"},
};
constexpr DeclaredRow kExercises2[] = {
    {"c_24",   false, true,  true,  " Üben"},
    {"a_2400", true,  true,  true,  "  Übung 1: Die Wetterschicht"},
    {"a_2410", true,  true,  true,  "  Übung 2: Höhe der Troposphäre und Ozonschicht"},
};
// Page 2300 also stands in CourseScreen::isSubMenu. Coming back to it from 2312, a higher code in
// the same theme 23, plays "silence" and not its narration, so new add-ons here need codes above
// 2300 that start with 23.
constexpr DeclaredRow kSummary2[] = {
    {"c_23",   false, true,  true,  " Zusammenfassung Atmosphäre"},
    {"i_2300", true,  true,  true,  "  Die Atmosphäre im Überblick"},
    {"o_2312", true,  false, true,  "  Die Lufthülle der Erde"},
    {"o_2314", true,  false, true,  "  Die Stockwerke der Atmosphäre"},
    {"o_2316", true,  false, true,  "  Stratosphäre und Ozonschicht"},
    {"o_2318", true,  false, true,  "  Die Troposphäre, Ort des Wetters"},
    {"o_2320", true,  false, true,  "  Die Gase der Luft"},
};

constexpr DeclaredRow kGroup3 = {"c_3", false, true, true, "Strahlung und Temperatur"};
constexpr DeclaredRow kLessons3[] = {
    {"c_30",   false, true,  true,  " Einführung"},
    {"i_3000", false, true,  true,  "  Film: Die Sonne, der Motor des Wetters"},
    {"c_31",   false, true,  true,  " Strahlung"},
    {"i_3100", true,  true,  true,  "  Die Strahlung der Sonne"},
    {"i_3110", true,  true,  true,  "  Die Strahlungsbilanz der Erde"},
    {"c_32",   false, true,  true,  " Temperatur"},
    {"i_3200", true,  true,  true,  "  Wie die Luft erwärmt wird"},
    {"i_3210", true,  true,  true,  "  Der Tagesgang der Temperatur"},
    {"i_3215", true,  true,  true,  "  Land und Meer erwärmen sich verschieden"},
};
constexpr DeclaredRow kExercises3[] = {
    {"c_34",   false, true,  true,  " Üben"},
    {"a_3400", true,  true,  true,  "  Übung 1: Die Strahlung der Sonne"},
    {"a_3410", true,  true,  true,  "  Übung 2: Die Erwärmung der Luft"},
    {"a_3420", true,  true,  true,  "  Übung 3: Land und Meer"},
};
constexpr DeclaredRow kSummary3[] = {
    {"c_33",   false, true,  true,  " Zusammenfassung Strahlung und Temperatur"},
    {"i_3300", true,  true,  true,  "  Strahlung und Temperatur im Überblick"},
    {"o_3310", true,  false, true,  "  Die Strahlung der Sonne"},
    {"o_3312", true,  false, true,  "  Die Strahlungsbilanz"},
    {"o_3314", true,  false, true,  "  Der Treibhauseffekt"},
    {"o_3316", true,  false, true,  "  Die Erwärmung der Luft"},
    {"o_3318", true,  false, true,  "  Der Tagesgang der Temperatur"},
    {"o_3320", true,  false, true,  "  Land und Meer"},
};

constexpr DeclaredRow kGroup4 = {"c_4", false, true, true, "Luftfeuchtigkeit, Wolken und Niederschlag"};
// Two exercise pages, 4135 and 4200, sit inside lesson themes. They therefore stay in the
// lessons-only course, and kDrill4 has to name them for the exercises-only one.
constexpr DeclaredRow kLessons4[] = {
    {"c_40",   false, true,  true,  " Einführung"},
    {"i_4000", false, true,  true,  "  Film: Der Kreislauf des Wassers"},
    {"c_41",   false, true,  true,  " Luftfeuchtigkeit"},
    {"i_4100", true,  true,  true,  "  Wasserdampf in der Luft"},
    {"i_4110", true,  true,  true,  "  Absolute und relative Feuchte"},
    {"i_4120", true,  true,  true,  "  Der Taupunkt"},
    {"a_4135", true,  true,  true,  "  Übung 1: Temperatur und Feuchte"},
    {"i_4145", true,  true,  true,  "  Verdunsten und Kondensieren"},
    {"c_42",   false, true,  true,  " Wolkenbildung"},
    {"a_4200", true,  true,  true,  "  Übung 2: Welche Wolke in welcher Höhe?"},
    {"i_4220", true,  true,  true,  "  Aufsteigende Luft kühlt ab"},
    {"i_4235", true,  true,  true,  "  Vom Wasserdampf zum Wolkentropfen"},
    {"c_43",   false, true,  true,  " Hebung und Wolken"},
    {"i_4300", true,  true,  true,  "  Warum Luft aufsteigt"},
    {"i_4305", true,  true,  true,  "  Thermik"},
    {"i_4310", true,  true,  true,  "  Luft am Gebirge"},
    {"i_4315", true,  true,  true,  "  Quellwolken"},
    {"i_4325", true,  true,  true,  "  Schichtwolken"},
    {"i_4340", true,  true,  true,  "  Nebel"},
    {"i_4345", true,  true,  true,  "  Dunst und Sichtweite"},
    {"c_44",   false, true,  true,  " Wolken und Niederschlag"},
    {"i_4400", true,  true,  true,  "  Vom Wolkentropfen zum Regentropfen"},
    {"i_4410", true,  true,  true,  "  Wolken in drei Stockwerken"},
    {"i_4415", true,  true,  true,  "  Die Wolken einer Warmfront"},
    {"i_4425", true,  true,  true,  "  Die Wolkengattungen"},
    {"i_4440", true,  true,  true,  "  Die Gewitterwolke"},
    {"i_4445", true,  true,  true,  "  Gewitter und Starkregen"},
    {"i_4450", true,  true,  true,  "  Schnee, Graupel und Hagel"},
    {"i_4455", true,  true,  true,  "  Niederschlag an der Warmfront"},
    {"i_4460", true,  true,  true,  "  Niederschlag an der Kaltfront"},
};
// The labels count on from the two exercises among the lessons, so this theme starts with number
// 3.
constexpr DeclaredRow kExercises4[] = {
    {"c_46",   false, true,  true,  " Üben"},
    {"a_4600", true,  true,  true,  "  Übung 3: Wolke oder Nebel?"},
    {"a_4640", true,  true,  true,  "  Übung 4: Die zehn Wolkengattungen"},
};
// The ten rows from 4550 on are kept out of the index panel.
constexpr DeclaredRow kSummary4[] = {
    {"c_45",   false, true,  true,  " Zusammenfassung Feuchte, Wolken und Niederschlag"},
    {"i_4500", true,  true,  true,  "  Feuchte, Wolken und Niederschlag im Überblick"},
    {"o_4512", true,  false, true,  "  Wasserdampf in der Luft"},
    {"o_4514", true,  false, true,  "  Die relative Feuchte"},
    {"o_4516", true,  false, true,  "  Der Taupunkt"},
    {"o_4522", true,  false, true,  "  Wie Wolken entstehen"},
    {"o_4524", true,  false, true,  "  Nebel"},
    {"o_4530", true,  false, true,  "  Der Wolkenatlas"},
    {"o_4540", true,  false, true,  "  Die zehn Wolkengattungen"},
    {"o_4541", true,  false, true,  "  Cirrus"},
    {"o_4542", true,  false, true,  "  Cirrocumulus"},
    {"o_4543", true,  false, true,  "  Cirrostratus"},
    {"o_4544", true,  false, true,  "  Altocumulus"},
    {"o_4545", true,  false, true,  "  Altostratus"},
    {"o_4550", true,  false, false, "  Nimbostratus"},
    {"o_4551", true,  false, false, "  Stratocumulus"},
    {"o_4552", true,  false, false, "  Stratus"},
    {"o_4553", true,  false, false, "  Cumulus"},
    {"o_4554", true,  false, false, "  Cumulonimbus"},
    {"o_4555", true,  false, false, "  Regen und Niesel"},
    {"o_4556", true,  false, false, "  Schnee"},
    {"o_4557", true,  false, false, "  Graupel"},
    {"o_4558", true,  false, false, "  Hagel"},
    {"o_4559", true,  false, false, "  Tau und Reif"},
};

constexpr DeclaredRow kGroup5 = {"c_5", false, true, true, "Luftdruck und Wind"};
constexpr DeclaredRow kLessons5[] = {
    {"c_50",   false, true,  true,  " Einführung"},
    {"i_5000", false, true,  true,  "  Film: Wenn der Wind weht"},
    {"c_51",   false, true,  true,  " Luftdruck"},
    {"i_5100", true,  true,  true,  "  Was ist Luftdruck?"},
    {"c_52",   false, true,  true,  " Wind"},
    {"i_5200", true,  true,  true,  "  Hoch und Tief"},
    {"i_5205", true,  true,  true,  "  Aufwind und Abwind"},
    {"i_5210", true,  true,  true,  "  Druckunterschiede erzeugen Wind"},
    {"a_5215", true,  true,  true,  "  Übung 1: Strömungen um Hoch und Tief"},
    {"i_5220", true,  true,  true,  "  Die Corioliskraft"},
    {"i_5225", true,  true,  true,  "  Der Wind in Bodennähe"},
    {"a_5230", true,  true,  true,  "  Übung 2: Woher weht der Wind?"},
    {"i_5235", true,  true,  true,  "  Land-, See-, Berg- und Talwind"},
    {"i_5240", true,  true,  true,  "  Die Windstärke"},
    {"i_5245", true,  true,  true,  "  Böen und Sturm"},
};
constexpr DeclaredRow kExercises5[] = {
    {"c_54",   false, true,  true,  " Üben"},
    {"a_5400", true,  true,  true,  "  Übung 3: Hoch oder Tief?"},
    {"a_5420", true,  true,  true,  "  Übung 4: Wind und Wolken"},
};
// In the app these rows stand under chapter 8 but keep their codes, so the header for page 5310
// still shows chapter 5 and theme 53.
constexpr DeclaredRow kSummary5[] = {
    {"c_53",   false, true,  true,  " Zusammenfassung Luftdruck und Wind"},
    {"i_5300", true,  true,  true,  "  Luftdruck und Wind im Überblick"},
    {"o_5310", true,  false, true,  "  Der Luftdruck"},
    {"o_5320", true,  false, true,  "  Hoch und Tief"},
    {"o_5322", true,  false, true,  "  Aufwind und Abwind"},
    {"o_5323", true,  false, true,  "  Die Corioliskraft"},
    {"o_5324", true,  false, true,  "  Der Wind in Bodennähe"},
    {"o_5326", true,  false, true,  "  Land- und Seewind"},
    {"o_5328", true,  false, true,  "  Berg- und Talwind"},
};

// The six weather situations hang one level below their hub page 6300, so
// the hub's theme follows the hub alone; unlike the summaries' add-ons they
// count for completion.
constexpr DeclaredRow kGroup6 = {"c_6", false, true, true, "Das Wetter in Mitteleuropa"};
// The hub 6300 has the "a_" prefix and so gets type "action" although it is no exercise. Its
// situations have three leading blanks, hence level 3 under the hub's level 2.
constexpr DeclaredRow kLessons6[] = {
    {"c_60",   false, true,  true,  " Einführung"},
    {"i_6000", false, true,  true,  "  Film: Wetter zwischen Atlantik und Festland"},
    {"c_61",   false, true,  true,  " Luftmassen"},
    {"i_6100", true,  true,  true,  "  Kaltluft und Warmluft"},
    {"i_6105", true,  true,  true,  "  Die Polarfront im Lauf des Jahres"},
    {"i_6125", true,  true,  true,  "  Meer und Festland"},
    {"c_62",   false, true,  true,  " Tiefdruckgebiete"},
    {"i_6200", true,  true,  true,  "  Wie ein Tief entsteht"},
    {"i_6205", true,  true,  true,  "  Warmfront und Kaltfront"},
    {"i_6210", true,  true,  true,  "  Der Lebenslauf eines Tiefs"},
    {"i_6235", true,  true,  true,  "  Die Wolken eines Tiefs"},
    {"i_6240", true,  true,  true,  "  Die Okklusion"},
    {"c_63",   false, true,  true,  " Wetterlagen"},
    {"a_6300", true,  true,  true,  "  Wetterlagen in Mitteleuropa"},
    {"o_6305", true,  true,  true,  "   Westlage"},
    {"o_6310", true,  true,  true,  "   Hochdrucklage"},
    {"o_6315", true,  true,  true,  "   Tief über Mitteleuropa"},
    {"o_6320", true,  true,  true,  "   Nordwestlage"},
    {"o_6325", true,  true,  true,  "   Südlage mit Föhn"},
    {"o_6330", true,  true,  true,  "   Ostlage"},
};
constexpr DeclaredRow kExercises6[] = {
    {"c_65",   false, true,  true,  " Üben"},
    {"a_6500", true,  true,  true,  "  Übung 1: Die Fronten eines Tiefs"},
    {"a_6510", true,  true,  true,  "  Übung 2: Welche Wetterlage ist das?"},
    {"a_6520", true,  true,  true,  "  Übung 3: Wetterlagen beschreiben"},
};
// The weather situations appear here a second time under codes of their own, 6431 to 6436, at
// level 2 and not required, so a lookup by code can tell them from 6305 to 6330.
constexpr DeclaredRow kSummary6[] = {
    {"c_64",   false, true,  true,  " Zusammenfassung Wetter in Mitteleuropa"},
    {"i_6400", true,  true,  true,  "  Das Wetter in Mitteleuropa im Überblick"},
    {"o_6412", true,  false, true,  "  Kaltluft und Warmluft"},
    {"o_6414", true,  false, true,  "  Die Polarfront"},
    {"o_6416", true,  false, true,  "  Meer und Festland"},
    {"o_6418", true,  false, true,  "  Wie ein Tief entsteht"},
    {"o_6422", true,  false, true,  "  Warmfront und Kaltfront"},
    {"o_6423", true,  false, true,  "  Die Wolken eines Tiefs"},
    {"o_6424", true,  false, true,  "  Die Okklusion"},
    {"o_6430", true,  false, true,  "  Wetterlagen im Überblick"},
    {"o_6431", true,  false, true,  "  Westlage"},
    {"o_6432", true,  false, true,  "  Hochdrucklage"},
    {"o_6433", true,  false, true,  "  Tief über Mitteleuropa"},
    {"o_6434", true,  false, true,  "  Nordwestlage"},
    {"o_6435", true,  false, true,  "  Südlage mit Föhn"},
    {"o_6436", true,  false, true,  "  Ostlage"},
};

constexpr DeclaredRow kGroup7 = {"c_7", false, true, true, "Die Wetterkarte"};
constexpr DeclaredRow kLessons7[] = {
    {"c_70",   false, true,  true,  " Einführung"},
    {"i_7000", false, true,  true,  "  Film: Vom Messwert zur Wetterkarte"},
    {"c_71",   false, true,  true,  " Wetterkarten lesen"},
    {"i_7100", true,  true,  true,  "  Die Bodenwetterkarte"},
    {"i_7105", true,  true,  true,  "  Die Zeichen der Wetterkarte"},
    {"i_7120", true,  true,  true,  "  Isobaren, Hochs und Tiefs"},
    {"c_72",   false, true,  true,  " Das Wetter vorhersagen"},
    {"i_7200", true,  true,  true,  "  Von der Beobachtung zur Vorhersage"},
    {"i_7210", true,  true,  true,  "  Die Wetter-Checkliste"},
};
constexpr DeclaredRow kExercises7[] = {
    {"c_73",   false, true,  true,  " Üben"},
    {"a_7300", true,  true,  true,  "  Übung 1: Die Zeichen der Wetterkarte"},
    {"a_7310", true,  true,  true,  "  Übung 2: Satellitenbilder zuordnen"},
    {"a_7315", true,  true,  true,  "  Übung 3: Wetterkarten zuordnen"},
};
// Chapter 7 has no summary.

constexpr DeclaredRow kGroup8 = {"c_8", false, true, true, "Zusammenfassungen"};

// The exercises-only course lists a chapter's exercise pages straight under
// the chapter, those inside lesson themes included; the hub 6300 is no
// exercise and stays out.
constexpr const char* kDrill2[] = {"2400", "2410"};
constexpr const char* kDrill3[] = {"3400", "3410", "3420"};
// Codes are written without prefix, in the order they are to appear. The first two are found in
// kLessons4, the last two in kExercises4.
constexpr const char* kDrill4[] = {"4135", "4200", "4600", "4640"};
constexpr const char* kDrill5[] = {"5215", "5230", "5400", "5420"};
constexpr const char* kDrill6[] = {"6500", "6510", "6520"};
constexpr const char* kDrill7[] = {"7300", "7310", "7315"};

// One chapter's parts, held as views. Nothing is copied or owned here, so whatever they refer to
// must live as long as the program, as the constant tables above do.
struct Chapter {
  int number;
  const DeclaredRow& group;
  std::span<const DeclaredRow> lessons;
  std::span<const DeclaredRow> exercises;
  std::span<const char* const> drill;
};

// The order here is the order in the list. Chapters 1 and 8 are missing because the constructor
// adds them by itself: the first has no separate exercises, the last only gathers summaries.
const Chapter kChapters[] = {
    {2, kGroup2, kLessons2, kExercises2, kDrill2},
    {3, kGroup3, kLessons3, kExercises3, kDrill3},
    {4, kGroup4, kLessons4, kExercises4, kDrill4},
    {5, kGroup5, kLessons5, kExercises5, kDrill5},
    {6, kGroup6, kLessons6, kExercises6, kDrill6},
    {7, kGroup7, kLessons7, kExercises7, kDrill7},
};

// A chapter without a summary yields an empty span, so callers can append or count the result
// without asking first; chapter 7 simply adds zero rows.
std::span<const DeclaredRow> summaryOf(int chapter) {
  switch (chapter) {
    case 2: return kSummary2;
    case 3: return kSummary3;
    case 4: return kSummary4;
    case 5: return kSummary5;
    case 6: return kSummary6;
    default: return {};
  }
}

// Copies a table row into an entry that is not finished yet: "c_21" keeps its prefix and the label
// its blanks, and type and level are left for postPass. Later changes to the entry never reach the
// table.
IndexEntry declared(const DeclaredRow& row) {
  IndexEntry entry;
  entry.target = row.target;
  entry.label = row.label;
  entry.audio = row.audio;
  entry.required = row.required;
  entry.active = row.active;
  return entry;
}

// Leaves the new rows in declared form; the caller has to see to the postPass.
void append(IndexList& rows, std::span<const DeclaredRow> declaredRows) {
  for (const auto& row : declaredRows) rows.push_back(declared(row));
}

// An exercise page as the exercises-only course shows it: the same row one
// level higher, straight under its chapter.
void appendDrill(IndexList& rows, const Chapter& chapter, const std::string& code) {
  // Both parts are searched because a chapter's exercise pages may stand in either; the first
  // match ends the search.
  for (auto part : {chapter.lessons, chapter.exercises}) {
    for (const auto& row : part) {
      // Skips the two-character prefix, so "a_4135" matches the code "4135".
      if (std::string(row.target).substr(2) != code) continue;
      IndexEntry entry = declared(row);
      // One blank fewer turns level 2 into level 1. The theme row is not listed here, so level 2
      // would leave a gap below the chapter's level 0. This must happen before postPass, which
      // counts the blanks.
      if (entry.label.starts_with(' ')) entry.label.erase(0, 1);
      rows.push_back(std::move(entry));
      return;
    }
  }
  // Reached when neither part has the code. In a build with NDEBUG the check vanishes and the
  // exercise is left out of the list.
  assert(false && "an exercises-only code that the chapter does not declare");
}

// Every row the table declares: no variant has more.
std::size_t declaredRowCount() {
  // The first 1 stands for the single menu row a variant can have, the last for the chapter 8 row.
  std::size_t n = 1 + std::size(kChapter1) + 1;
  for (const Chapter& chapter : kChapters) {
    n += 1 + chapter.lessons.size() + chapter.exercises.size() + summaryOf(chapter.number).size();
  }
  return n;
}

}  // namespace

// The variant is compared as exact text, and at most one of the four flags is true. The list is
// created before the body runs, since both the local reference and appendSummary work on it.
MenuStructure::MenuStructure(const std::string& variant) : indexList_(std::make_shared<IndexList>()) {
  const bool app = variant == "APP";
  const bool fullCourse = variant == "0500";
  const bool lessonsOnly = variant == "0550";
  const bool exercisesOnly = variant == "0590";
  IndexList& rows = *indexList_;
  // Spares the list from growing while it is built. For the app the count is exact, so a later
  // addSummary may move the rows; don't keep references to them across that call.
  rows.reserve(declaredRowCount());

  // The menu row has to come first: CourseScreen::startUp builds the "APP" list and overwrites the
  // target of the front row with its own menu code.
  if (app || fullCourse) rows.push_back(declared(kMenuFullCourse));
  if (lessonsOnly) rows.push_back(declared(kMenuLessons));
  if (exercisesOnly) rows.push_back(declared(kMenuExercises));

  // Chapter 1 holds films and no exercises. CourseScreen::fillHeader counts accordingly for menu
  // 0590 and shows chapter 2 as "1.".
  if (!exercisesOnly) append(rows, kChapter1);
  for (const Chapter& chapter : kChapters) {
    rows.push_back(declared(chapter.group));
    if (exercisesOnly) {
      for (const char* code : chapter.drill) appendDrill(rows, chapter, code);
      continue;
    }
    append(rows, chapter.lessons);
    // Inside a launch menu's course each summary closes its own chapter's
    // lessons; the app gathers them in chapter 8 instead.
    if (fullCourse || lessonsOnly) appendSummary(chapter.number);
    // Drops just the separate exercise themes; exercise pages among the lessons were already added
    // above.
    if (!lessonsOnly) append(rows, chapter.exercises);
  }
  if (app) {
    rows.push_back(declared(kGroup8));
    // Stops at 6 because chapter 7 has no summary.
    for (int chapter = 2; chapter <= 6; ++chapter) appendSummary(chapter);
  }
  // Runs once, after the last append, because the steps above add rows in declared form only.
  postPass(rows);
}

void MenuStructure::addSummary(int chapter) {
  // Taken before appending, so that the pass starts at the first new row. Finished rows would be
  // damaged by a second pass: "2100" would shrink to "00" and its type and level would be reset.
  // Calling this twice for one chapter lists its summary twice.
  const std::size_t from = indexList_->size();
  appendSummary(chapter);
  postPass(*indexList_, from);
}

void MenuStructure::appendSummary(int chapter) { append(*indexList_, summaryOf(chapter)); }

void MenuStructure::postPass(IndexList& rows, std::size_t from) {
  for (std::size_t i = from; i < rows.size(); ++i) {
    IndexEntry& row = rows[i];
    // For an empty or all-blank label the search returns npos; the minimum turns that into the
    // label's length, so the label ends up empty. "   Westlage" gives 3.
    const std::size_t blanks = std::min(row.label.find_first_not_of(' '), row.label.size());
    row.level = static_cast<unsigned>(blanks);
    row.label.erase(0, blanks);
    // The kind must be read before the prefix is erased below. Pages with "i_", unknown letters
    // and empty targets all become "normal".
    switch (row.target.empty() ? '\0' : row.target.front()) {
      case 'c': row.type = "group"; break;
      case 'a': row.type = "action"; break;
      case 'o': row.type = "addon"; break;
      default: row.type = "normal"; break;
    }
    // Removes two characters whatever they are, so "o_2312" becomes "2312"; a shorter target
    // becomes empty.
    row.target.erase(0, std::min<std::size_t>(2, row.target.size()));
  }
}

}  // namespace velkaro
