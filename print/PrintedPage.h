// The one printed page: a header line, on the results page the results table with its grey grid, and the
// instructions below. The same drawing serves the printer and the print preview.
#pragma once

#include <string>
#include <string_view>

#include "core/ScoreRecord.h"
#include "platform/DrawingObjects.h"
#include "platform/Surface.h"
#include "platform/framework/Printing.h"
#include "print/PrintFields.h"

namespace quorby {

// What the page shows, read from the view's state; nothing of it changes.
struct PageContent {
    GameState state = STATE_INSTRUCTIONS;
    const ScoreRecord& record;
    std::string_view date;
    std::string_view help1;
    std::string_view help2;
    const Pen* gridPen = nullptr;
};

// The states in which the print commands are enabled: the instruction and recap screens.
bool IsPrintableState(GameState state);
// Whether a job may start or a page be drawn: a printable state and a screen already laid out.
bool PrintAllowed(GameState state, int recordedClientWidth);

std::string PrintHeaderText(GameState state, std::string_view date);

// Draws the page into info.m_rectDraw on the surface, recomputing every field, and clears the continue
// flag: the job has this one page. The caller checks PrintAllowed first.
void PrintPage(PrintFields& fields, Surface& s, PrintInfo& info, const PageContent& content);

} // namespace quorby
