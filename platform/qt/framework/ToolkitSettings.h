// Keeps Qt's own per-user settings (the file dialog's history and folders) from being written: the game
// keeps one file of its own and no other.
#pragma once

namespace quorby {

// Points Qt's per-user settings at a place where no file can be made. The game's own store names its
// file in full, so it is not affected.
void KeepToolkitSettingsOff();

} // namespace quorby
