// The document commands' dialogs on Qt: the Open and Save As file dialogs and the message boxes that go
// with them, owned by the main window.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/framework/DocumentServices.h"
#include "platform/qt/framework/QtShell.h"

namespace quorby {

class QtFileDialogs final : public DocumentDialogs {
  public:
    // filter: the file types offered, in Qt's filter syntax; the boxes go through the shell.
    QtFileDialogs(QtShell& shell, QString filter) : m_shell(shell), m_filter(std::move(filter)) {}

    void SetFilter(QString filter) { m_filter = std::move(filter); }
    // Qt's own dialog in place of the desktop's, so that tests can drive it.
    void SetUseNativeDialogs(bool native) { m_native = native; }

    std::optional<std::string> GetOpenFileName() override;
    std::optional<std::string> GetSaveFileName(const std::string& proposed) override;
    bool AskYesNo(std::string_view text) override;
    void Warn(std::string_view text) override;

  private:
    std::optional<std::string> Run(bool save, const QString& proposed);

    QtShell& m_shell;
    QString m_filter;
    bool m_native = true;
};

} // namespace quorby
