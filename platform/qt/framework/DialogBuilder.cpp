/*
 * Builds a modal Qt dialog from a template measured in dialog units, and runs it. BuildDialog
 * settles the font first, derives the pixel size of a unit from it, then creates and places each
 * control. A button ends the dialog with its own id, which RunDialog reduces to IDOK or IDCANCEL.
 */
#include "platform/qt/framework/DialogBuilder.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "platform/qt/dialogs/ActivateOnShow.h"
#include "platform/qt/framework/IconImages.h"
#include "platform/qt/framework/QtShell.h"

namespace quorby {

namespace {

// The picture of an icon control: its largest image.
QPixmap IconPixmap(std::span<const IconImage> images) {
    QImage best;
    for (const IconImage& image : images) {
        const QImage pixels = ToQImage(image);
        // A null image has width 0, so the first usable one is taken; of equally wide images the
        // earlier stays.
        if (!pixels.isNull() && pixels.width() > best.width()) {
            best = pixels;
        }
    }
    return QPixmap::fromImage(best);
}

QWidget* MakeControl(const DialogControl& control, const DialogTemplate& dialog, QDialog& owner) {
    switch (control.kind) {
    case ControlKind::Icon: {
        auto* label = new QLabel(&owner);
        label->setPixmap(IconPixmap(dialog.icon));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::Text: {
        auto* label = new QLabel(FromLatin1(control.text), &owner);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::DefaultButton:
    case ControlKind::Button: {
        auto* button = new QPushButton(FromLatin1(control.text), &owner);
        const bool isDefault = control.kind == ControlKind::DefaultButton;
        button->setDefault(isDefault);
        // Qt makes buttons in a dialog auto-default, so a plain button with the focus would
        // otherwise take over Enter from the default one.
        button->setAutoDefault(isDefault);
        // Copied so that the handler does not depend on the template, which may be gone by the
        // time of the click.
        const int id = control.id;
        QObject::connect(button, &QPushButton::clicked, &owner, [&owner, id] { owner.done(id); });
        return button;
    }
    }
    return nullptr;
}

} // namespace

DialogUnits DialogUnits::ForFont(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // If the 52 letters are 416 pixels wide, the average is 8 and a horizontal unit is 2 pixels.
    // The units stay fractional; rounding happens only when an edge is placed.
    const double average = metrics.horizontalAdvance(alphabet) / alphabet.size();
    return DialogUnits{average / 4.0, metrics.height() / 8.0};
}

std::unique_ptr<QDialog> BuildDialog(const DialogTemplate& dialog, QWidget* owner) {
    auto box = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box->setWindowTitle(FromLatin1(dialog.caption));
    box->setModal(true);
    // The template's 8-point face is matched by the desktop's own dialog font, never smaller.
    QFont font = QApplication::font();
    // A font set in pixels reports -1 points, so it takes the template's size too.
    if (font.pointSizeF() < dialog.fontPoints) {
        font.setPointSizeF(dialog.fontPoints);
    }
    box->setFont(font);
    const DialogUnits units = DialogUnits::ForFont(font);
    const auto px = [](int dlu, double scale) { return static_cast<int>(std::lround(dlu * scale)); };
    for (const DialogControl& control : dialog.controls) {
        QWidget* widget = MakeControl(control, dialog, *box);
        const int left = px(control.box.left, units.x);
        const int top = px(control.box.top, units.y);
        // The edges are rounded, not the size, so that controls meeting in the template also meet
        // on screen. At 1.5 pixels a unit, a box from 7 to 50 runs from 11 to 75 and is 64 wide;
        // rounding its width alone would give 65.
        widget->setGeometry(left, top, px(control.box.right, units.x) - left,
                            px(control.box.bottom, units.y) - top);
        if (control.kind == ControlKind::Icon || control.kind == ControlKind::Text) {
            // Labels grow to fit their content in the desktop's font but do not shrink below the
            // template's box.
            widget->resize(widget->size().expandedTo(widget->sizeHint()));
        }
    }
    box->setFixedSize(px(dialog.width, units.x), px(dialog.height, units.y));
    return box;
}

// Esc and the close box reject the dialog, which ends it with 0: that is IDCANCEL.
int RunDialog(QDialog& dialog) {
    const int result = ExecActivated(dialog);
    return result == IDOK ? IDOK : IDCANCEL;
}

} // namespace quorby
