#include "platform/qt/framework/QtSettingsStore.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/DecimalText.h"
#include "platform/qt/log/LogCategories.h"

namespace quorby {

namespace {

// The settings file as the store finds it. Only an absent file (made on the first write) or a regular
// one is used: opening a FIFO would block the program for ever, and writing over any other kind of file
// would damage what is there.
enum class FileKind { Absent, Regular, Other };

// Checked without blocking: the kind is read before the open, and the open itself does not wait.
FileKind KindOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (lstat(name.constData(), &info) != 0) {
        return errno == ENOENT ? FileKind::Absent : FileKind::Other;
    }
    if (stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileKind::Other;
    }
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return FileKind::Other;
    }
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return regular ? FileKind::Regular : FileKind::Other;
}

bool Usable(const QString& path) {
    const FileKind kind = KindOf(path);
    return kind == FileKind::Absent || kind == FileKind::Regular;
}

// A value as a log line shows it: its start only, control characters as '?'.
QString Shown(const QString& value) {
    constexpr qsizetype kShown = 40;
    QString shown = value.left(kShown);
    for (QChar& ch : shown) {
        if (ch.category() == QChar::Other_Control) {
            ch = QLatin1Char('?');
        }
    }
    return value.size() > kShown ? shown + QStringLiteral("...") : shown;
}

QString KeyOf(std::string_view section, std::string_view entry) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + '/' +
           QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

} // namespace

// The one file of the application, with no fallback to organisation-wide or system files: what the
// game reads is exactly what it may write.
QtSettingsStore::QtSettingsStore(const std::string& organisation, const std::string& application)
    : m_path(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' +
             QString::fromStdString(organisation) + '/' + QString::fromStdString(application) +
             QStringLiteral(".conf")) {
    switch (KindOf(m_path)) {
    case FileKind::Absent:
        qCInfo(logSettings, "no settings file at %s yet: every setting is absent", qUtf8Printable(m_path));
        break;
    case FileKind::Regular:
        qCInfo(logSettings, "settings from %s", qUtf8Printable(m_path));
        break;
    case FileKind::Other:
        qCWarning(logSettings, "%s is no regular file: the settings are neither read nor written",
                  qUtf8Printable(m_path));
        return;
    }
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
}

std::optional<int> QtSettingsStore::GetProfileInt(std::string_view section, std::string_view entry) {
    if (!m_settings) {
        return std::nullopt;
    }
    const QString key = KeyOf(section, entry);
    const QVariant value = m_settings->value(key);
    if (m_settings->status() != QSettings::NoError) {
        qCWarning(logSettings, "%s cannot be read (%s): %s counts as absent", qUtf8Printable(m_path),
                  m_settings->status() == QSettings::FormatError ? "not in the settings format" : "no access",
                  qUtf8Printable(key));
        return std::nullopt;
    }
    if (!value.isValid()) {
        qCInfo(logSettings, "%s is absent", qUtf8Printable(key));
        return std::nullopt;
    }
    if (value.typeId() != QMetaType::QString) {
        qCWarning(logSettings, "%s holds no single value: it counts as absent", qUtf8Printable(key));
        return std::nullopt; // a list or other value the INI syntax made of it
    }
    const QByteArray text = value.toString().toUtf8();
    const std::optional<int> parsed =
        ParseProfileInt(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!parsed) {
        qCWarning(logSettings, "%s holds \"%s\", not a whole number: it counts as absent",
                  qUtf8Printable(key), qUtf8Printable(Shown(value.toString())));
    }
    return parsed;
}

void QtSettingsStore::WriteProfileInt(std::string_view section, std::string_view entry, int value) {
    if (!m_settings) {
        return;
    }
    const QString key = KeyOf(section, entry);
    (void)m_settings->contains(key); // reads the file first, so that its status is known
    if (m_settings->status() != QSettings::NoError) {
        qCWarning(logSettings, "%s is not written: it could not be read", qUtf8Printable(m_path));
        return;
    }
    if (!Usable(m_path)) {
        qCWarning(logSettings, "%s is not written: it is no regular file now", qUtf8Printable(m_path));
        return; // replaced since the start by something that must not be opened or written over
    }
    m_settings->setValue(key, QString::number(value));
    m_settings->sync(); // a folder that cannot be written leaves an AccessError, nothing more
    if (m_settings->status() != QSettings::NoError) {
        qCWarning(logSettings, "%s could not be written", qUtf8Printable(m_path));
    }
}

} // namespace quorby
