#pragma once

// Building blocks shared by the exercise pages' placeholder artwork: the
// evaluation mark, hint clips, option clips, draggable pieces, drop targets
// and text panels. Looks only; the exercise classes choose the frames.
#include <functional>
#include <string>
#include <vector>

#include "platform/clip_data.h"
#include "platform/display_object.h"
#include "platform/library.h"
#include "platform/shape.h"

namespace artwork::exercise_kit {

inline constexpr unsigned kRight = 0x2E9E44;
inline constexpr unsigned kWrong = 0xD0342C;
inline constexpr unsigned kRetry = 0xC96A12;
// Dark enough for small text on the page and on the light panels (WCAG AA).
inline constexpr unsigned kMuted = 0x56606B;
inline constexpr unsigned kChosen = 0xD6E6F7;
inline constexpr unsigned kCard = 0xFFFFFF;
inline constexpr unsigned kSlot = 0xEEF3F8;
inline constexpr double kMarkSize = 36;
inline constexpr const char* kMarkSymbol = "ExerciseMark";
// Where the hint clip lies on every page: a band above the button bar.
inline constexpr double kFeedbackX = 40;
inline constexpr double kFeedbackY = 652;
inline constexpr double kFeedbackW = 660;
inline constexpr double kFeedbackH = 56;
// Every exercise clip has these frames (each stopped on).
inline constexpr int kExerciseFrames = 5;

// "ExerciseMark": frame 1 empty, "OK" a green tick, "NOK" a red cross.
void registerMark(platform::Library& library);

// "ExerciseVerdict", in the title row's right end: frame 1 empty, "OK" the
// praise for a right answer, "NOK" the note that the answer was not right;
// "ExerciseVerdictOne" says the same for the single-choice exercises.
inline constexpr const char* kVerdictSymbol = "ExerciseVerdict";
inline constexpr const char* kVerdictOneSymbol = "ExerciseVerdictOne";
void registerVerdict(platform::Library& library);
// Places the verdict, named `verdict`, on every frame of an exercise clip.
void placeVerdict(platform::ClipData& clip);

// A closing hint explains the answer after the final evaluation, right or
// wrong; the verdict says which it was.
enum class Tone { Hint, Retry, Closing };
struct Hint {
  std::string text;
  Tone tone = Tone::Hint;
};
// "Exercise_<code>_feedback": frame 1 empty, then one hint per frame from 2.
std::string registerFeedback(platform::Library& library, const std::string& code, const std::vector<Hint>& hints);
// The hints of an answer in several parts, each with its own mark: what to
// do, then, after a wrong try, that the crosses show what is wrong.
std::vector<Hint> severalPartsHints(const std::string& start);

// An answer option: frame 1 not yet shown, 2 shown, 3 chosen.
void registerOption(platform::Library& library, const std::string& symbol, const std::string& label, double w, double h,
                    double size = 19);
// An option whose click decides: frame 1 not yet shown, 2 shown, 3 live
// (waiting for the tap), 4 answered.
void registerTapOption(platform::Library& library, const std::string& symbol, const std::string& label, double w,
                       double h);

// A draggable piece: a card of exactly w x h with a centred label. The card
// and the label are the piece's direct children, as swipe detection wants.
void registerPiece(platform::Library& library, const std::string& symbol, const std::string& label, double w, double h,
                   unsigned fill = kCard, double size = 16);
// A piece with a drawing instead of a label: `glyph` adds its strokes to
// the card's shape, inside the card.
void registerDrawnPiece(platform::Library& library, const std::string& symbol, double w, double h,
                        const std::function<void(platform::Shape&)>& glyph, const std::string& caption = "");
// A drop target: a dashed-looking slot of exactly w x h at (0, top) with
// an optional faint caption inside.
void registerSlot(platform::Library& library, const std::string& symbol, double w, double h, double top = 0,
                  const std::string& caption = "");

// A container clip whose children are the given symbols at given places,
// in this order: `drops` with its targets `drop1` ….
struct Placed {
  std::string symbol;
  double x = 0;
  double y = 0;
};
void registerGroup(platform::Library& library, const std::string& symbol, const std::string& childPrefix,
                   const std::vector<Placed>& children);

// The exercise clip: five frames, stopped on each.
platform::ClipData exerciseClip(const std::string& code);
// Registers a page's exercise clip "Exercise_<code>". `build` makes it on the
// page's first use and registers then the symbols that only this clip places
// (options, pieces, targets, hints), so that none is built before.
void addExercise(platform::Library& library, const std::string& code,
                 std::function<platform::ClipData(platform::Library&)> build);

// Inline builders.
std::function<platform::DisplayPtr()> panelArt(const std::string& text, double w, double h, unsigned fill,
                                               unsigned outline, double size = 17, bool bold = false);
std::function<platform::DisplayPtr()> titledPanelArt(const std::string& title, const std::string& message, double w,
                                                     double h, unsigned tone);
std::function<platform::DisplayPtr()> labelArt(const std::string& text, double w, double h, double size, unsigned color,
                                               bool bold = false);

// Places a symbol under a name on every frame of the exercise clip.
platform::Placement& placeAll(platform::ClipData& clip, const std::string& name, const std::string& symbol, double x,
                              double y);
platform::Placement& drawOn(platform::ClipData& clip, const std::string& name, int first, int last,
                            std::function<platform::DisplayPtr()> builder, double x, double y);

}  // namespace artwork::exercise_kit
