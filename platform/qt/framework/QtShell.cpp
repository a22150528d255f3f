#include "platform/qt/framework/QtShell.h"

#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/dialogs/ActivateOnShow.h"

namespace quorby {

void QtShell::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    Show(FromLatin1(text), FromLatin1(caption), (type & MB_ICONWARNING) == MB_ICONWARNING);
}

void QtShell::AppMessageBox(std::string_view text) {
    Show(FromLatin1(text), FromLatin1(m_appName), true);
}

void QtShell::Warn(std::string_view utf8Text) {
    Show(QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size())), FromLatin1(m_appName),
         true);
}

bool QtShell::Ask(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, m_owner.data());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return ExecActivated(box) == QMessageBox::Yes;
}

// exec() runs a nested event loop, so the view's timer keeps ticking behind the box. The box takes the
// keyboard itself, so that Return and Esc close it with or without a window manager.
void QtShell::Show(const QString& text, const QString& caption, bool warning) {
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon, caption, text, QMessageBox::Ok,
                    m_owner.data());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    ExecActivated(box);
}

void QtShell::Exit(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace quorby
