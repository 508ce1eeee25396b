/*
 * Translates Qt key values to the course's key codes: letters and digits pass through, function
 * keys are shifted as a block, and the rest go through a table.
 */
#include "host_qt/key_codes.h"

#include <Qt>

#include "platform/key_codes.h"

namespace wk::qt {

namespace keys = platform::keys;

int classicKeyCode(int qtKey) {
  // Qt numbers these keys by their ASCII codes, so Key_A is already 65.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
  // Relies on consecutive numbering on both sides: F5 lies 4 after F1 and becomes kF1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return keys::kF1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return keys::kEnter;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give the Tab code.
    case Qt::Key_Backtab:
      return keys::kTab;
    case Qt::Key_Space:
      return keys::kSpace;
    case Qt::Key_Escape:
      return keys::kEscape;
    case Qt::Key_Backspace:
      return keys::kBackspace;
    case Qt::Key_Shift:
      return keys::kShift;
    case Qt::Key_Control:
      return keys::kControl;
    case Qt::Key_Alt:
      return keys::kAlt;
    case Qt::Key_PageUp:
      return keys::kPageUp;
    case Qt::Key_PageDown:
      return keys::kPageDown;
    case Qt::Key_End:
      return keys::kEnd;
    case Qt::Key_Home:
      return keys::kHome;
    case Qt::Key_Left:
      return keys::kLeft;
    case Qt::Key_Up:
      return keys::kUp;
    case Qt::Key_Right:
      return keys::kRight;
    case Qt::Key_Down:
      return keys::kDown;
    case Qt::Key_Insert:
      return keys::kInsert;
    case Qt::Key_Delete:
      return keys::kDelete;
    default:
      return 0;
  }
}

}  // namespace wk::qt
