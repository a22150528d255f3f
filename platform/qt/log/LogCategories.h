// The program's diagnostics, one logging category per subsystem, so that a player's "no sound" or
// "blank window" can be looked into. All are silent by default; QT_LOGGING_RULES switches them on, e.g.
// QT_LOGGING_RULES='quorby.*=true' for all, or 'quorby.sound=true' for one. Each line on stderr begins
// with its category's name.
#pragma once

#include <QLoggingCategory>

namespace quorby {

// "quorby.sound": the audio device, each cue's outcome, a stalled device.
Q_DECLARE_LOGGING_CATEGORY(logSound)
// "quorby.print": printers, jobs that could not start or end, the PDF file used instead of a printer.
Q_DECLARE_LOGGING_CATEGORY(logPrint)
// "quorby.desktop": the kind of desktop found, each correction of what a window manager did, and where
// each repaint of the view goes.
Q_DECLARE_LOGGING_CATEGORY(logDesktop)
// "quorby.settings": the settings file, absent, unusable or holding a value that cannot be read.
Q_DECLARE_LOGGING_CATEGORY(logSettings)

} // namespace quorby
