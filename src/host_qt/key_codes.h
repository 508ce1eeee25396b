#pragma once

namespace wk::qt {

// The classic key codes the course compares against (Enter 13, Left 37,
// letters their upper-case ASCII codes, ...), from a Qt::Key; 0 for a key
// that has none.
int classicKeyCode(int qtKey);

}  // namespace wk::qt
