/*
 * Builds the font requests and keeps the brushes, pens and fonts that the palette owns through
 * unique pointers. Brushes and pens do not depend on the window size, while font heights come from
 * a computed layout, so the layout must be filled before the fonts are remade.
 */
#include "ui/Palette.h"

#include <string>

#include "ui/ScreenLayout.h"

namespace quorby {

namespace {

void Remake(std::unique_ptr<Font>& font, int height) {
    // Assignment alone would build the new font while the old one still existed.
    font.reset();
    font = std::make_unique<Font>(ScreenFontSpec(height));
}

} // namespace

FontSpec ScreenFontSpec(int height) {
    FontSpec request;
    request.height = height;
    request.face = std::string(SCREEN_FONT_FACE);
    return request;
}

void Palette::CreateDrawingObjects() {
    // The black brush stands for all eight objects.
    if (m_brBlack) {
        return;
    }
    m_brBlack = std::make_unique<Brush>(BLACK_COLOR);
    m_brHelpBack = std::make_unique<Brush>(HELP_BACK_COLOR);
    m_brPlayBack = std::make_unique<Brush>(PLAY_BACK_COLOR);
    m_brRecapBack = std::make_unique<Brush>(RECAP_BACK_COLOR);
    m_penHelpFrame = std::make_unique<Pen>(HELP_FRAME_COLOR, 1);
    m_penPlayFrame = std::make_unique<Pen>(PLAY_FRAME_COLOR, 1);
    m_penRecapFrame = std::make_unique<Pen>(RECAP_FRAME_COLOR, 1);
    m_penGrid = std::make_unique<Pen>(GRID_COLOR, 1);
}

void Palette::RecreateFonts(const ScreenLayout& layout) {
    const int H = layout.m_rcClient.Height();
    Remake(m_fontValue, ValueFontHeight(H));
    Remake(m_fontTable, TableFontHeight(layout.m_nUnitY));
    Remake(m_fontHelp, HelpFontHeight(H));
    Remake(m_fontNumber, NumberFontHeight(H));
    Remake(m_fontLabel, LabelFontHeight(H));
}

} // namespace quorby
