/*
 * Draws each screen with the palette's pens, brushes and fonts into the rectangles of the layout.
 * Most methods draw on a surface the caller passes in, while EraseNumbers and DrawRecap open a
 * client surface of their own and do nothing if they get none. What a method selects stays
 * selected for later drawing on that surface, so the order of the calls matters: backgrounds come
 * before text, and some helpers rely on the colour or mode set before them.
 */
#include "ui/GameScreens.h"

#include "ui/BoardTexts.h"
#include "ui/InstructionTexts.h"
#include "ui/NumberText.h"
#include "ui/RecapTexts.h"

namespace quorby {

namespace {

constexpr unsigned ONE_LINE_CENTRED = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr unsigned ONE_LINE_AT_TOP = DT_CENTER | DT_SINGLELINE;
constexpr unsigned ONE_LINE_RIGHT = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;

// Guards the index into the layout's cell table; a slot with a coordinate outside the grid, such
// as -1, is skipped by drawing and erasing alike.
constexpr bool IsCell(int row, int col) {
    return row >= 0 && row < GRID_SIZE && col >= 0 && col < GRID_SIZE;
}

} // namespace

// Only references are stored, so the four objects must outlive this one. A changed layout takes
// effect at the next drawing.
GameScreens::GameScreens(ViewWindow& window, const ScreenLayout& layout, Palette& palette,
                         ScoreRecord& record)
    : m_window(window), m_layout(layout), m_palette(palette), m_record(record) {}

void GameScreens::CreateDrawingObjects() {
    m_palette.CreateDrawingObjects();
}

// Until this has run both texts are empty, and DrawInstructions would show its panel with the
// prompt alone. Only the first text is drawn here; the second is handed out through Help2.
void GameScreens::BuildHelpText() {
    m_strHelp1 = BuildHelp1();
    m_strHelp2 = BuildHelp2();
}

void GameScreens::DrawInstructions(Surface& s) {
    s.SelectPen(m_palette.m_penHelpFrame.get());
    s.SelectBrush(m_palette.m_brHelpBack.get());
    s.Rectangle(m_layout.m_rcClient);
    s.SelectFont(m_palette.m_fontHelp.get());
    s.SetBkMode(BkMode::Transparent);
    s.SetTextColor(HELP_TEXT_COLOR);
    s.DrawText(m_strHelp1, m_layout.m_rcHelpText, DT_WORDBREAK);
    s.SetTextColor(PROMPT_TEXT_COLOR);
    s.DrawText(INSTRUCTIONS_PROMPT, m_layout.m_rcPrompt, DT_CENTER | DT_WORDBREAK);
}

// Takes the client rectangle from the caller instead of the layout. A state other than the
// instructions or the recap gets the play colours.
void GameScreens::DrawBackground(Surface& s, GameState state, const Rect& client) {
    if (state == STATE_INSTRUCTIONS) {
        s.SelectPen(m_palette.m_penHelpFrame.get());
        s.SelectBrush(m_palette.m_brHelpBack.get());
    } else if (state == STATE_RECAP) {
        s.SelectPen(m_palette.m_penRecapFrame.get());
        s.SelectBrush(m_palette.m_brRecapBack.get());
    } else {
        s.SelectPen(m_palette.m_penPlayFrame.get());
        s.SelectBrush(m_palette.m_brPlayBack.get());
    }
    s.Rectangle(client);
}

void GameScreens::PaintBoard(Surface& s) {
    s.SelectPen(m_palette.m_penPlayFrame.get());
    s.SelectBrush(m_palette.m_brPlayBack.get());
    s.Rectangle(m_layout.m_rcClient);
    // Only the brush changes, so the black play area keeps the play frame's pen as its outline. It
    // must follow the client rectangle, which would otherwise cover it.
    s.SelectBrush(m_palette.m_brBlack.get());
    s.Rectangle(m_layout.m_rcPlayArea);
}

// Draws the numbers alone, without clearing what is under them, so the board has to be painted or
// erased beforehand.
void GameScreens::DrawShowing(Surface& s, const Showing& showing) {
    s.SetBkMode(BkMode::Transparent);
    s.SelectFont(m_palette.m_fontNumber.get());
    s.SetTextColor(NUMBER_TEXT_COLOR);
    for (const ShownNumber& slot : showing) {
        if (IsCell(slot.cell.row, slot.cell.col)) {
            s.DrawText(slot.text, m_layout.m_rcCellText[slot.cell.row][slot.cell.col], ONE_LINE_CENTRED);
        }
    }
}

// Clears the six boxes to the background colour, in the order both the scoreboard and the erasing use.
void GameScreens::ClearScoreboard(Surface& s) {
    s.SelectPen(m_palette.m_penPlayFrame.get());
    s.SelectBrush(m_palette.m_brPlayBack.get());
    for (const Rect* box : {&m_layout.m_rcPointsLabel, &m_layout.m_rcScoreLabel, &m_layout.m_rcRoundLabel,
                            &m_layout.m_rcPointsValue, &m_layout.m_rcScoreValue, &m_layout.m_rcRoundValue}) {
        s.Rectangle(*box);
    }
}

// The boxes are cleared first, so that a new value does not overprint the old one. The background
// mode is not set here: the text uses the one the surface already has, such as the transparent
// mode DrawShowing leaves.
void GameScreens::DrawScoreboard(Surface& s, int points, int score, int round) {
    ClearScoreboard(s);
    struct Entry {
        Color color;
        std::string_view label;
        const Rect& labelBox;
        int value;
        const Rect& valueBox;
    };
    const Entry entries[] = {
        {POINTS_TEXT_COLOR, POINTS_LABEL, m_layout.m_rcPointsLabel, points, m_layout.m_rcPointsValue},
        {SCORE_TEXT_COLOR, SCORE_LABEL, m_layout.m_rcScoreLabel, score, m_layout.m_rcScoreValue},
        {ROUND_TEXT_COLOR, ROUND_LABEL, m_layout.m_rcRoundLabel, round, m_layout.m_rcRoundValue},
    };
    for (const Entry& e : entries) {
        s.SetTextColor(e.color);
        s.SelectFont(m_palette.m_fontLabel.get());
        s.DrawText(e.label, e.labelBox, ONE_LINE_CENTRED);
        s.SelectFont(m_palette.m_fontValue.get());
        s.DrawText(NumberText(e.value), e.valueBox, ONE_LINE_CENTRED);
    }
    s.SelectFont(m_palette.m_fontHelp.get());
    s.SetTextColor(PROMPT_TEXT_COLOR);
    s.DrawText(EXIT_HINT, m_layout.m_rcExitHint, ONE_LINE_CENTRED);
}

// Draws with the fresh surface's own black pen: the cells' edges become black with their insides.
void GameScreens::EraseNumbers(const std::array<int, SHOWINGS_PER_ROUND>& slotRows,
                               const std::array<int, SHOWINGS_PER_ROUND>& slotCols) {
    // One surface serves both the cells and the scoreboard, and is released when the method
    // returns.
    const std::unique_ptr<Surface> s = m_window.OpenClientSurface();
    if (!s) {
        return;
    }
    s->SelectBrush(m_palette.m_brBlack.get());
    for (int k = 0; k < SHOWINGS_PER_ROUND; ++k) {
        if (IsCell(slotRows[k], slotCols[k])) {
            s->Rectangle(m_layout.m_rcCellText[slotRows[k]][slotCols[k]]);
        }
    }
    // This comes last because it selects the play frame's pen, which would otherwise outline the
    // erased cells.
    ClearScoreboard(*s);
}

void GameScreens::DrawRecap() {
    const std::unique_ptr<Surface> s = m_window.OpenClientSurface();
    if (s) {
        DrawRecapOn(*s);
    }
}

void GameScreens::DrawRecapOn(Surface& s) {
    s.SelectPen(m_palette.m_penRecapFrame.get());
    s.SelectBrush(m_palette.m_brRecapBack.get());
    s.Rectangle(m_layout.m_rcClient);
    DrawRecapHeaders(s);
    s.SelectFont(m_palette.m_fontTable.get());
    // The rows read the totals, averages and percentages, so these are brought up to date before
    // any row is drawn. The call changes the record, even though this is a drawing method.
    m_record.RefreshTotals();
    DrawRecapRows(s);
    s.SelectFont(m_palette.m_fontHelp.get());
    s.SetTextColor(PROMPT_TEXT_COLOR);
    s.DrawText(RecapPromptFor(m_record.m_nGames), m_layout.m_rcPrompt, DT_WORDBREAK);
}

void GameScreens::DrawRecapHeaders(Surface& s) {
    s.SetBkMode(BkMode::Transparent);
    s.SelectFont(m_palette.m_fontLabel.get());
    s.SetTextColor(SCORE_TEXT_COLOR);
    s.DrawText(HEAD_GAME, m_layout.m_rcHeadGame, ONE_LINE_CENTRED);
    s.DrawText(HEAD_NUMBER, m_layout.m_rcHeadNumber, ONE_LINE_AT_TOP);
    // This colour stays selected after the headers, and DrawRecapRows draws its numbers in it
    // without setting one.
    s.SetTextColor(TABLE_TEXT_COLOR);
    s.DrawText(HEAD_SCORES, m_layout.m_rcHeadScores, ONE_LINE_CENTRED);
    s.DrawText(HEAD_THIS_GAME, m_layout.m_rcHeadThisGame, ONE_LINE_AT_TOP);
    s.DrawText(HEAD_ALL_GAMES, m_layout.m_rcHeadAllGames, ONE_LINE_AT_TOP);
    s.DrawText(HEAD_AVERAGE, m_layout.m_rcHeadAverage, ONE_LINE_AT_TOP);
    s.DrawText(HEAD_PERCENT, m_layout.m_rcHeadPercent, ONE_LINE_AT_TOP);
}

// One row per game begun, in the colour of the score headers; rows of games not played stay empty.
void GameScreens::DrawRecapRows(Surface& s) {
    // With no games there are no rows; beyond RECAP_ROWS games the table stops at its last row.
    const int rows = m_record.m_nGames < RECAP_ROWS ? m_record.m_nGames : RECAP_ROWS;
    for (int i = 0; i < rows; ++i) {
        // The values stand in the order of the layout's columns: game number, score, total,
        // average and percentage.
        const int values[RECAP_COLUMNS] = {i + 1, m_record.m_aGameScore[i], m_record.m_aTotalScore[i],
                                           m_record.AverageFor(i), m_record.PercentFor(i)};
        for (int c = 0; c < RECAP_COLUMNS; ++c) {
            // Recap cells are indexed by column and then row, the reverse of the board's cell
            // table.
            s.DrawText(NumberText(values[c]), m_layout.m_rcRecapCell[c][i], ONE_LINE_RIGHT);
        }
    }
}

} // namespace quorby
