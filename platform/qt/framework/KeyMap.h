// Translation between Qt's keys and the window system's virtual keys the game and its tables use.
#pragma once

#include <QKeySequence>

#include "platform/framework/Resources.h"

namespace quorby {

// The virtual key of a Qt key; 0 for keys the game's tables never name.
unsigned VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual key; 0 when there is none.
int QtKeyFromVirtualKey(unsigned virtualKey);
// The key sequence an accelerator entry answers.
QKeySequence ShortcutFor(const Accelerator& accelerator);

} // namespace quorby
