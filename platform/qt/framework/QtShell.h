// Message boxes on Qt and the immediate end of the process.
#pragma once

#include "platform/qt/draw/Latin1.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/Services.h"

namespace quorby {

class QtShell final : public Shell {
  public:
    // appName: the caption of the application-level box.
    explicit QtShell(std::string appName) : m_appName(std::move(appName)) {}

    // The window the boxes belong to; none: they stand alone.
    void SetOwner(QWidget* owner) { m_owner = owner; }
    QWidget* Owner() const { return m_owner.data(); }

    void MessageBox(std::string_view text, std::string_view caption, unsigned type) override;
    void AppMessageBox(std::string_view text) override;
    void Warn(std::string_view utf8Text) override;
    // Flushes the standard streams and ends the process without running any destructor: nothing is
    // closed or saved.
    [[noreturn]] void Exit(int code) override;

    // A modal warning question with Yes and No, No the default; true for Yes.
    bool Ask(const QString& text, const QString& caption);

  private:
    void Show(const QString& text, const QString& caption, bool warning);

    std::string m_appName;
    QPointer<QWidget> m_owner;
};

} // namespace quorby
