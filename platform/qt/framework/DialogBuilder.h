// Modal dialogs from their templates in dialog units.
#pragma once

#include <QDialog>
#include <QFont>
#include <memory>

#include "platform/framework/Resources.h"

namespace quorby {

// Pixels per dialog unit: a quarter of the font's average character width across, an eighth of its
// height down, as the window system lays out dialog templates.
struct DialogUnits {
    double x = 1.5;
    double y = 1.625;
    static DialogUnits ForFont(const QFont& font);
};

// The dialog of a template: OK and Enter end it with IDOK; Esc and the close box with IDCANCEL.
std::unique_ptr<QDialog> BuildDialog(const DialogTemplate& dialog, QWidget* owner);
// Shows it modally and returns IDOK or IDCANCEL.
int RunDialog(QDialog& dialog);

} // namespace quorby
