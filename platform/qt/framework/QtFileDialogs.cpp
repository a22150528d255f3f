#include "platform/qt/framework/QtFileDialogs.h"

#include "platform/qt/dialogs/ActivateOnShow.h"

#include <QFile>
#include <QFileDialog>

namespace quorby {

std::optional<std::string> QtFileDialogs::GetOpenFileName() {
    return Run(false, QString());
}

std::optional<std::string> QtFileDialogs::GetSaveFileName(const std::string& proposed) {
    return Run(true, QFile::decodeName(QByteArray::fromStdString(proposed)));
}

bool QtFileDialogs::AskYesNo(std::string_view text) {
    return m_shell.Ask(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                       QObject::tr("Save As"));
}

void QtFileDialogs::Warn(std::string_view text) {
    m_shell.Warn(text);
}

// exec() runs a nested event loop: the view's timer keeps ticking behind the dialog. The dialog does
// not ask about an existing file itself: the document commands decide what may be replaced.
std::optional<std::string> QtFileDialogs::Run(bool save, const QString& proposed) {
    QFileDialog dialog(m_shell.Owner(), save ? QObject::tr("Save As") : QObject::tr("Open"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(m_filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !m_native);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (save) {
        dialog.selectFile(proposed);
    }
    if (ExecActivated(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace quorby
