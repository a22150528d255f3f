// A headless game for tests: the flow wired to the recording service doubles, a recording fake of the
// game screens, and the cell grid that the screen layout gives a 1024 x 742 client area. The driver
// presses space, ticks and clicks at client coordinates, as the window would.
#pragma once

#include <string>
#include <vector>

#include "core/GameFlow.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby::testing {

// Cell [i][j] = (102 + 125 j, 53 + 87 i, 227 + 125 j, 140 + 87 i).
inline CellRects LayoutCells1024() {
    CellRects cells{};
    for (int i = 0; i < GRID_SIZE; ++i) {
        for (int j = 0; j < GRID_SIZE; ++j) {
            cells[i][j] = {102 + 125 * j, 53 + 87 * i, 227 + 125 * j, 140 + 87 * i};
        }
    }
    return cells;
}

// Logs each call as "screen <Operation>" (the scoreboard with its three figures) and keeps what it was
// given. Drawing calls also write their name on the surface they get, so a test can see which surface
// each went to.
class RecordingScreens : public FlowScreens {
  public:
    explicit RecordingScreens(EventLog& log) : m_log(log) {}

    void CreateDrawingObjects() override { m_log.Add("screen CreateDrawingObjects"); }
    void BuildHelpText() override { m_log.Add("screen BuildHelpText"); }
    void DrawInstructions(Surface& s) override { Mark(s, "DrawInstructions"); }
    void PaintBoard(Surface& s) override { Mark(s, "PaintBoard"); }
    void DrawShowing(Surface& s, const Showing& showing) override {
        m_showings.push_back(showing);
        Mark(s, "DrawShowing");
    }
    void DrawScoreboard(Surface& s, int points, int score, int round) override {
        Mark(s, "DrawScoreboard " + std::to_string(points) + " " + std::to_string(score) + " " +
                    std::to_string(round));
    }
    void EraseNumbers(const std::array<int, SHOWINGS_PER_ROUND>& slotRows,
                      const std::array<int, SHOWINGS_PER_ROUND>& slotCols) override {
        std::vector<Cell> cells;
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            cells.push_back({slotRows[q], slotCols[q]});
        }
        m_erased.push_back(cells);
        m_log.Add("screen EraseNumbers");
    }
    void DrawRecap() override { m_log.Add("screen DrawRecap"); }

    const std::vector<Showing>& Showings() const { return m_showings; }
    const std::vector<std::vector<Cell>>& Erased() const { return m_erased; }

  private:
    void Mark(Surface& s, const std::string& what) {
        m_log.Add("screen " + what);
        s.TextOut(0, 0, what);
    }

    EventLog& m_log;
    std::vector<Showing> m_showings;
    std::vector<std::vector<Cell>> m_erased;
};

// How a round is played: at which showing (0..6) the player clicks what; Expire lets all seven pass.
struct RoundPlay {
    enum Kind { Prime, NonPrime, Expire } kind = Expire;
    int atShowing = 0;
};

class HeadlessGame {
  public:
    explicit HeadlessGame(std::int64_t time = 1000000000)
        : flow(FlowServices{d.random, d.clock, d.timer, d.sound, d.shell, d.window}, screens, record, cells) {
        d.clock.SetTime(time);
        flow.NewGame(true);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void Space() { flow.OnKeyDown(VK_SPACE); }
    void Tick() { flow.OnTimer(ID_TIMER_RESHOW); }
    void Click(int x, int y) { flow.OnLButtonDown(x, y); }
    void ClickCell(const Cell& c) { Click(Centre(c).x, Centre(c).y); }
    void ClickPrime() { ClickCell(Target()); }
    // The first slot of the showing that does not hold the prime.
    void ClickNonPrime() { ClickCell(NonPrimeCell()); }
    void ClickEmptyCell() { ClickCell(EmptyCell()); }

    Cell Target() const { return {flow.GetTargetRow(), flow.GetTargetCol()}; }
    Point Centre(const Cell& c) const {
        const Rect& rc = cells[c.row][c.col];
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    Cell NonPrimeCell() const {
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            const Cell c{flow.GetSlotRows()[q], flow.GetSlotCols()[q]};
            if (!(c == Target())) {
                return c;
            }
        }
        return Target();
    }
    // A cell of the grid that holds no number of the showing.
    Cell EmptyCell() const {
        for (int i = 0; i < GRID_SIZE; ++i) {
            for (int j = 0; j < GRID_SIZE; ++j) {
                if (!InShowing({i, j})) {
                    return {i, j};
                }
            }
        }
        return {0, 0};
    }
    bool InShowing(const Cell& c) const {
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            if (flow.GetSlotRows()[q] == c.row && flow.GetSlotCols()[q] == c.col) {
                return true;
            }
        }
        return false;
    }

    // Plays the current round, which must be at its first showing.
    void PlayRound(const RoundPlay& play) {
        if (play.kind == RoundPlay::Expire) {
            for (int s = 0; s < SHOWINGS_PER_ROUND; ++s) {
                Tick();
            }
            return;
        }
        for (int s = 0; s < play.atShowing; ++s) {
            Tick();
        }
        if (play.kind == RoundPlay::Prime) {
            ClickPrime();
        } else {
            ClickNonPrime();
        }
    }

    // From the instruction screen through 20 rounds to the recap.
    void PlayGame(const std::vector<RoundPlay>& rounds) {
        Space();
        for (const RoundPlay& play : rounds) {
            PlayRound(play);
        }
    }

    // The log from index `from` on, without drawing ops and seedings.
    std::vector<std::string> Events(std::size_t from = 0) const {
        std::vector<std::string> out;
        for (const std::string& line : d.log.Since(from)) {
            if (line.rfind("draw ", 0) != 0 && line.rfind("srand ", 0) != 0) {
                out.push_back(line);
            }
        }
        return out;
    }

    ServiceDoubles d;
    RecordingScreens screens{d.log};
    ScoreRecord record;
    CellRects cells = LayoutCells1024();
    GameFlow flow;
};

} // namespace quorby::testing
