// What the program logs while a test runs: the lines of every enabled category, as "category: message".
// The rules have QT_LOGGING_RULES' syntax ("quorby.sound=true"); without any, the defaults apply.
#pragma once

#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

namespace quorby::testsupport {

class LogCapture {
  public:
    explicit LogCapture(const QString& rules = {}) {
        QLoggingCategory::setFilterRules(rules);
        Current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::Handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        Current() = nullptr;
        QLoggingCategory::setFilterRules({});
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList Lines() const {
        const QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    // The lines of one category ("quorby.sound").
    QStringList Of(const QString& category) const {
        QStringList of;
        for (const QString& line : Lines()) {
            if (line.startsWith(category + ": ")) {
                of << line;
            }
        }
        return of;
    }

  private:
    static LogCapture*& Current() {
        static LogCapture* current = nullptr;
        return current;
    }
    // Messages may come from other threads (the sound player's).
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
        if (LogCapture* capture = Current()) {
            const QMutexLocker lock(&capture->m_mutex);
            capture->m_lines << QString::fromUtf8(context.category ? context.category : "default") + ": " +
                                    message;
        }
    }

    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace quorby::testsupport
