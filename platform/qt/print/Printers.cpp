/*
 * Creates the printers that jobs run on and answers questions about them. Nothing is cached, so a
 * printer installed or removed while the program runs counts at the next call.
 */
#include "platform/qt/print/Printers.h"

#include <QDir>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "platform/framework/PrintMessages.h"
#include "platform/qt/draw/Latin1.h"

namespace quorby {

bool HasInstalledPrinter() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

QString DefaultPdfPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may return an empty string, or name a folder that does not exist; neither can take the
    // file.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(FromLatin1(DEFAULT_PDF_NAME));
}

std::unique_ptr<QPrinter> MakeDefaultPrinter() {
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return printer;
}

bool WritesPdf(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

QString PrinterTarget(const QPrinter& printer) {
    return WritesPdf(printer) ? printer.outputFileName() : printer.printerName();
}

Rect DrawingRect(const QPrinter& printer) {
    // The margins' offset is dropped and the size kept: a page area of 4000 by 6000 pixels
    // starting at (100, 100) gives {0, 0, 4000, 6000}.
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    return {0, 0, page.width(), page.height()};
}

} // namespace quorby
