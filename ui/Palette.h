// The screens' drawing objects: four brushes and four pens made once, five fonts remade at each repaint,
// and the text colours.
#pragma once

#include <memory>
#include <string_view>

#include "platform/DrawingObjects.h"
#include "platform/Geometry.h"

namespace quorby {

struct ScreenLayout;

// Brush colours.
constexpr Color BLACK_COLOR = MakeColor(0, 0, 0);
constexpr Color PLAY_BACK_COLOR = MakeColor(255, 228, 255);
constexpr Color HELP_BACK_COLOR = MakeColor(255, 230, 220);
constexpr Color RECAP_BACK_COLOR = MakeColor(240, 255, 240);

// Pen colours. The play frame has the play background's colour, so the round's screen looks uniformly
// filled and the play area gets a one-pixel edge in that colour.
constexpr Color HELP_FRAME_COLOR = MakeColor(255, 210, 190);
constexpr Color PLAY_FRAME_COLOR = PLAY_BACK_COLOR;
constexpr Color RECAP_FRAME_COLOR = MakeColor(255, 240, 180);
constexpr Color GRID_COLOR = MakeColor(128, 128, 128);

// Text colours.
constexpr Color HELP_TEXT_COLOR = MakeColor(0, 0, 0);
constexpr Color PROMPT_TEXT_COLOR = MakeColor(255, 0, 192);
constexpr Color NUMBER_TEXT_COLOR = MakeColor(255, 210, 192);
constexpr Color POINTS_TEXT_COLOR = MakeColor(0, 192, 0);
constexpr Color SCORE_TEXT_COLOR = MakeColor(192, 0, 0);
constexpr Color ROUND_TEXT_COLOR = MakeColor(0, 0, 192);
constexpr Color TABLE_TEXT_COLOR = MakeColor(0, 82, 122);

// The face every screen font asks for; the drawing layer matches it to an installed face.
inline constexpr std::string_view SCREEN_FONT_FACE = "Arial Bold";

// Font heights in pixels from the client height H and the vertical text unit uy.
constexpr int ValueFontHeight(int H) {
    return H / 12;
}
constexpr int TableFontHeight(int uy) {
    return (5 * uy) / 2;
}
constexpr int HelpFontHeight(int H) {
    return H / 34;
}
constexpr int NumberFontHeight(int H) {
    return H / 20;
}
constexpr int LabelFontHeight(int H) {
    return H / 36;
}

// The request of a screen font of the given cell height.
FontSpec ScreenFontSpec(int height);

struct Palette {
    std::unique_ptr<Brush> m_brBlack;
    std::unique_ptr<Brush> m_brPlayBack;
    std::unique_ptr<Brush> m_brHelpBack;
    std::unique_ptr<Brush> m_brRecapBack;
    std::unique_ptr<Pen> m_penHelpFrame;
    std::unique_ptr<Pen> m_penPlayFrame;
    std::unique_ptr<Pen> m_penRecapFrame;
    std::unique_ptr<Pen> m_penGrid;
    std::unique_ptr<Font> m_fontValue;
    std::unique_ptr<Font> m_fontTable;
    std::unique_ptr<Font> m_fontHelp;
    std::unique_ptr<Font> m_fontNumber;
    std::unique_ptr<Font> m_fontLabel;

    // Makes the brushes and pens when they do not exist yet; later calls keep them.
    void CreateDrawingObjects();
    // Replaces each font with one of the heights for the layout's client height and vertical unit; each
    // old font goes before its successor is made, so five fonts exist after any number of repaints.
    void RecreateFonts(const ScreenLayout& layout);
};

} // namespace quorby
