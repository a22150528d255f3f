// The Open and Save As dialogs of the document commands.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <string>

namespace quorby {

class QtFileDialogs {
  public:
    // filter: the file types offered, in Qt's filter syntax.
    explicit QtFileDialogs(QString filter) : m_filter(std::move(filter)) {}

    // Qt's own dialog in place of the desktop's, so that tests can drive it.
    void SetUseNativeDialogs(bool native) { m_native = native; }

    // The chosen file as the file system spells it; empty when cancelled.
    std::optional<std::string> GetOpenFileName(QWidget* owner);
    // Proposes `proposed`; replacing an existing file asks first.
    std::optional<std::string> GetSaveFileName(QWidget* owner, const QString& proposed);

  private:
    std::optional<std::string> Run(QWidget* owner, bool save, const QString& proposed);

    QString m_filter;
    bool m_native = true;
};

} // namespace quorby
