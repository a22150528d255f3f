// A print job's pages, drawn by the view on a surface over the printer: the same drawing serves the
// printed job and every page the preview shows.
#pragma once

#include <QPainter>
#include <QPrinter>

#include "platform/framework/View.h"

namespace quorby {

// Begin, the pages from the first to the last (or until the view clears the continue flag), end. The
// painter is open on the printer; its origin is the printable area's top-left, its unit a device pixel.
void DrawJobPages(View& view, PrintInfo& info, QPrinter& printer, QPainter& painter);

// A whole job on the printer; false when the printer could not be opened or reported an error.
bool PrintJob(View& view, PrintInfo& info, QPrinter& printer);

} // namespace quorby
