// The view's fields for the printed page: the page geometry, the print font and the cell handed to every
// text drawing. All layout values are recomputed at the start of every page.
#pragma once

#include <memory>
#include <string>

#include "platform/DrawingObjects.h"
#include "platform/Geometry.h"

namespace quorby {

struct PrintFields {
    Rect m_rcPrintCell;
    int m_nColWidth = 0;
    std::unique_ptr<Font> m_fontPrint; // empty until the first page
    std::string m_strPrintText;
    Size m_sizePrintChar; // extent of "W": its height is the line height
    int m_nPageWidth = 0;
    int m_nPrintWidth = 0;
    int m_nPageHeight = 0;
    int m_nPrintHeight = 0;
    int m_nPrintLeft = 0;
    int m_nPrintRight = 0;
    int m_nPrintTop = 0;
    int m_nPrintBottom = 0;
    int m_nPrintFontHeight = 0;
    int m_nRowTop = 0;
    int m_nRowBottom = 0;
    int m_nTableTop = 0;
};

} // namespace quorby
