// Dialogs centred over the window they belong to. Qt centres a dialog's client before the window
// manager has framed it, so the frame ends up off centre by the decoration (on X11 about 10 pixels to
// the left and 40 above); the dialog is placed again once its frame is known.
#pragma once

#include <QWidget>

namespace quorby {

// Each time the window is shown on X11, its frame is centred over its owner's frame.
void CentreOverOwnerWhenShown(QWidget& window);

// Where a frame of the given size is centred over the owner's frame.
QPoint CentredFramePosition(const QRect& ownerFrame, const QSize& frame);

} // namespace quorby
