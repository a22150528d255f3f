#include "platform/qt/framework/QtFileDialogs.h"

#include "platform/qt/dialogs/ActivateOnShow.h"

#include <QFile>
#include <QFileDialog>

namespace quorby {

std::optional<std::string> QtFileDialogs::GetOpenFileName(QWidget* owner) {
    return Run(owner, false, QString());
}

std::optional<std::string> QtFileDialogs::GetSaveFileName(QWidget* owner, const QString& proposed) {
    return Run(owner, true, proposed);
}

// exec() runs a nested event loop: the view's timer keeps ticking behind the dialog.
std::optional<std::string> QtFileDialogs::Run(QWidget* owner, bool save, const QString& proposed) {
    QFileDialog dialog(owner, save ? QObject::tr("Save As") : QObject::tr("Open"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(m_filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, !m_native);
    if (save) {
        dialog.selectFile(proposed);
    }
    if (ExecActivated(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace quorby
