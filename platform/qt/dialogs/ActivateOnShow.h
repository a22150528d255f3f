// Modal windows that take the keyboard by themselves: without a window manager nothing gives a newly
// shown window the focus, so a message box would not see Return or Esc.
#pragma once

#include <QDialog>
#include <QWidget>

namespace quorby {

// Activates and raises the window each time it is shown, centred over its owner.
void ActivateWhenShown(QWidget& window);

// Runs the modal window's loop; before and after, the window and then its owner get the keyboard back.
// The window system is told that the window is modal to its owner, where it can place it by that.
int ExecActivated(QDialog& dialog);

} // namespace quorby
