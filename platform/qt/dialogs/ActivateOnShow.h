// Modal windows that take the keyboard by themselves: without a window manager nothing gives a newly
// shown window the focus, so a message box would not see Return or Esc.
#pragma once

#include <QDialog>
#include <QWidget>

namespace quorby {

// Activates and raises the window each time it is shown, centred over its owner.
void ActivateWhenShown(QWidget& window);

// Runs the modal window's loop; before and after, the window and then its owner get the keyboard back.
int ExecActivated(QDialog& dialog);

} // namespace quorby
