// The round and game flow: the state machine driven by the space bar, the view's timer and left clicks.
// It draws through FlowScreens on surfaces the view window hands out, plays cues, and runs the timer.
#pragma once

#include <array>
#include <string_view>

#include "core/BoardGrid.h"
#include "core/Deal.h"
#include "core/GameConstants.h"
#include "core/ScoreRecord.h"
#include "platform/Services.h"
#include "platform/Surface.h"

namespace quorby {

// One slot of a showing: its number text and its cell.
struct ShownNumber {
    std::string_view text;
    Cell cell;
    friend bool operator==(const ShownNumber&, const ShownNumber&) = default;
};
using Showing = std::array<ShownNumber, SHOWINGS_PER_ROUND>;

// The drawing operations the flow calls; the game screens implement them.
class FlowScreens {
  public:
    virtual ~FlowScreens() = default;
    // Makes the brushes and pens on the first call only.
    virtual void CreateDrawingObjects() = 0;
    virtual void BuildHelpText() = 0;
    virtual void DrawInstructions(Surface& s) = 0;
    virtual void PaintBoard(Surface& s) = 0;
    virtual void DrawShowing(Surface& s, const Showing& showing) = 0;
    virtual void DrawScoreboard(Surface& s, int points, int score, int round) = 0;
    // Takes its own client surface.
    virtual void EraseNumbers(const std::array<int, SHOWINGS_PER_ROUND>& slotRows,
                              const std::array<int, SHOWINGS_PER_ROUND>& slotCols) = 0;
    // Takes its own client surface.
    virtual void DrawRecap() = 0;
};

// The flow runs on the services of the view's window.
using FlowServices = ViewServices;

inline constexpr std::string_view NO_TIMER_TEXT = "Program Abort: No timer available";
// A fatal stop ends the process with this status: an abort must not report success.
constexpr int FATAL_EXIT_CODE = 1;

class GameFlow {
  public:
    // cells: the outer cell rectangles of the last repaint, read at every click.
    GameFlow(const FlowServices& services, FlowScreens& screens, ScoreRecord& record, const CellRects& cells);

    void NewGame(bool firstGame);
    void ShowRound();
    void ReshowRound();

    // Each event names the states it acts in, and is ignored in every other one (and after a fatal stop):
    // the space bar in STATE_INSTRUCTIONS and STATE_RECAP, ticks and clicks in the round states.
    // Only the virtual key is read.
    void OnKeyDown(unsigned virtualKey);
    // The id is not examined: every call is a tick.
    void OnTimer(int timerId);
    void OnLButtonDown(int x, int y);

    // True once a fatal stop was reached. With the real shell the process has ended by then; with a test
    // double the handler that reached it has returned at once.
    bool Stopped() const { return m_bStopped; }

    // The flow's fields, for the view, the tools and the tests; only the flow changes them.
    GameState GetState() const { return m_nState; }
    int GetRound() const { return m_nRound; }
    int GetShowing() const { return m_nShowing; }
    int GetPoints() const { return m_nPoints; }
    int GetScore() const { return m_nScore; }
    int GetRoundStarted() const { return m_bRoundStarted; }
    int GetTimerInterval() const { return m_nTimerInterval; }
    int GetTargetRow() const { return m_nTargetRow; }
    int GetTargetCol() const { return m_nTargetCol; }
    const std::array<int, SHOWINGS_PER_ROUND>& GetSlotRows() const { return m_aSlotRow; }
    const std::array<int, SHOWINGS_PER_ROUND>& GetSlotCols() const { return m_aSlotCol; }
    const Deal& GetDeal() const { return m_deal; }

  private:
    // Starts the showing's timer; on failure reaches the fatal stop and returns false.
    bool StartReshowTimer();
    void FatalStop();
    // Places showing m_nShowing of round m_nRound and draws it with the scoreboard on one client surface.
    void DrawCurrentShowing();
    void EndRound();
    bool IsInside(int x, int y, int row, int col) const;

    GameState m_nState = STATE_INSTRUCTIONS;
    int m_nRound = 0;
    int m_nShowing = 0;
    int m_nPoints = MAX_POINTS;
    int m_nScore = 0;
    int m_bRoundStarted = 0;
    int m_nTimerInterval = RESHOW_INTERVAL_MS;
    int m_nTargetRow = 0;
    int m_nTargetCol = 0;
    std::array<int, SHOWINGS_PER_ROUND> m_aSlotRow{};
    std::array<int, SHOWINGS_PER_ROUND> m_aSlotCol{};
    Deal m_deal;

    FlowServices m_services;
    FlowScreens& m_screens;
    ScoreRecord& m_record;
    const CellRects& m_cells;
    bool m_bStopped = false;
};

} // namespace quorby
