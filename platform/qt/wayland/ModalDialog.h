// Tells the compositor that a dialog is modal to its parent, where the compositor has a way to hear it:
// mutter centres a modal dialog over its parent, but places a plain transient window like any other
// (at the top left of the work area). Elsewhere the transient parent Qt gives the dialog is all there is.
#pragma once

#include <QWindow>

namespace quorby::wayland {

// After the dialog's show and before its first frame; does nothing off Wayland or without the extension.
void MarkModal(QWindow& dialog);

} // namespace quorby::wayland
