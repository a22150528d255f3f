// The game's three screens (instructions, the board with its scoreboard, the recap table) and the
// drawing operations the flow calls when an event changes the screen.
#pragma once

#include <string>

#include "core/GameFlow.h"
#include "core/ScoreRecord.h"
#include "platform/Services.h"
#include "platform/Surface.h"
#include "ui/Palette.h"
#include "ui/ScreenLayout.h"

namespace quorby {

class GameScreens final : public FlowScreens {
  public:
    // Reads the layout, the palette and the record of the view that owns them all; the window hands out
    // the fresh client surfaces that erasing and the recap draw on.
    GameScreens(ViewWindow& window, const ScreenLayout& layout, Palette& palette, ScoreRecord& record);

    void CreateDrawingObjects() override;
    void BuildHelpText() override;
    void DrawInstructions(Surface& s) override;
    void PaintBoard(Surface& s) override;
    void DrawShowing(Surface& s, const Showing& showing) override;
    void DrawScoreboard(Surface& s, int points, int score, int round) override;
    void EraseNumbers(const std::array<int, SHOWINGS_PER_ROUND>& slotRows,
                      const std::array<int, SHOWINGS_PER_ROUND>& slotCols) override;
    void DrawRecap() override;

    // The background of the state's screen over the whole client, and nothing else: what a client too
    // small for the layout shows.
    void DrawBackground(Surface& s, GameState state, const Rect& client);

    // The recap on a given surface: what DrawRecap draws on its own client surface.
    void DrawRecapOn(Surface& s);

    const std::string& Help1() const { return m_strHelp1; }
    const std::string& Help2() const { return m_strHelp2; }

  private:
    void ClearScoreboard(Surface& s);
    void DrawRecapHeaders(Surface& s);
    void DrawRecapRows(Surface& s);

    ViewWindow& m_window;
    const ScreenLayout& m_layout;
    Palette& m_palette;
    ScoreRecord& m_record;
    std::string m_strHelp1;
    std::string m_strHelp2;
};

} // namespace quorby
