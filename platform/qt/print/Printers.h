// Which printer a job gets: the default printer, or a PDF file where no printer is installed.
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "platform/Geometry.h"

namespace quorby {

bool HasInstalledPrinter();
// The user's documents folder when it exists, else the home folder, with the default PDF name.
QString DefaultPdfPath();

// A high-resolution printer on the system's default printer.
std::unique_ptr<QPrinter> MakeDefaultPrinter();
// A high-resolution PDF printer (1200 dpi) writing to the path.
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path);

bool WritesPdf(const QPrinter& printer);
// The printer's name, or the output file's path for a PDF.
QString PrinterTarget(const QPrinter& printer);

// The page's drawing rectangle: the printable area in device pixels, from (0, 0).
Rect DrawingRect(const QPrinter& printer);

} // namespace quorby
