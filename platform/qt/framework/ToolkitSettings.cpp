#include "platform/qt/framework/ToolkitSettings.h"

#include <QSettings>

namespace quorby {

namespace {

// A path below a device file: no folder can be made there, so every write fails quietly and nothing
// is read.
const char* const NOWHERE = "/dev/null";

} // namespace

void KeepToolkitSettingsOff() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QString::fromLatin1(NOWHERE));
    }
}

} // namespace quorby
