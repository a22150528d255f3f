#include "platform/qt/log/LogCategories.h"

namespace quorby {

// Only critical messages would show without a rule, and the program writes none: every category is
// silent until QT_LOGGING_RULES enables it.
Q_LOGGING_CATEGORY(logSound, "quorby.sound", QtCriticalMsg)
Q_LOGGING_CATEGORY(logPrint, "quorby.print", QtCriticalMsg)
Q_LOGGING_CATEGORY(logDesktop, "quorby.desktop", QtCriticalMsg)
Q_LOGGING_CATEGORY(logSettings, "quorby.settings", QtCriticalMsg)

} // namespace quorby
