/*
 * Runs a game as a state machine: the space bar leads from the instructions into the first round,
 * ticks and clicks carry it through the rounds, and the last round leads to the recap. Each
 * showing arms the timer anew, and a tick either shows the same numbers in other cells for one
 * point less or ends the round. A click on a shown number ends the round through the same tick
 * handling. Drawing a showing also records its cells, which later clicks and erasures rely on.
 */
#include "core/GameFlow.h"

#include "core/Version.h"

namespace quorby {

GameFlow::GameFlow(const FlowServices& services, FlowScreens& screens, ScoreRecord& record,
                   const CellRects& cells)
    : m_services(services), m_screens(screens), m_record(record), m_cells(cells) {}

void GameFlow::NewGame(bool firstGame) {
    m_services.random.Srand(static_cast<unsigned>(m_services.clock.Time()));
    m_screens.CreateDrawingObjects();
    if (firstGame) {
        m_record.ResetScoreRecord();
    }
    ShuffleDeck(m_services.random, m_deal.m_aDeck);

    m_nPoints = MAX_POINTS;
    m_bRoundStarted = 0;
    m_nRound = 0;
    m_nState = STATE_INSTRUCTIONS;
    // Seeded again, so the round order starts from the seed's sequence when both seedings share a second.
    m_services.random.Srand(static_cast<unsigned>(m_services.clock.Time()));
    m_nTimerInterval = RESHOW_INTERVAL_MS;
    m_nScore = 0;
    m_nShowing = 0;

    // These three draws follow the second seeding in a fixed order; swapping them would change the
    // game that a seed gives.
    RandomPermutation(m_services.random, ROUNDS_PER_GAME, m_deal.m_aRoundOrder.data());
    RandomPermutation(m_services.random, NUMBER_GROUPS, m_deal.m_aSlotGroup.data());
    RandomPermutation(m_services.random, GRID_SIZE, m_deal.m_aPatternShift.data());
    m_screens.BuildHelpText();
}

// Draws before it resets m_nShowing, so it counts on the caller having set it to 0, as NewGame and
// EndRound do.
void GameFlow::ShowRound() {
    if (m_bStopped) {
        return;
    }
    if (m_bRoundStarted == 0) {
        m_services.sound.PlaySoundResource(IDR_SOUND_ROUND);
        m_nPoints = MAX_POINTS;
        m_bRoundStarted = 1;
    }
    DrawCurrentShowing();
    if (!StartReshowTimer()) {
        return;
    }
    m_nShowing = 0;
}

void GameFlow::ReshowRound() {
    if (m_bStopped) {
        return;
    }
    DrawCurrentShowing();
}

void GameFlow::DrawCurrentShowing() {
    // Only a showing of a round on the board has cells; anything else would read past the deal.
    if (m_nRound < 0 || m_nRound >= ROUNDS_PER_GAME || m_nShowing < 0 || m_nShowing >= SHOWINGS_PER_ROUND) {
        return;
    }
    const int pattern = PatternFor(m_deal, m_nRound, m_nShowing);
    Showing showing{};
    for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
        const Cell cell = PATTERN_CELLS[pattern][q];
        const int group = m_deal.m_aSlotGroup[q];
        showing[q] = {NumberFor(m_deal, m_nRound, group), cell};
        // Group 0 holds the primes, so its slot is the target of this showing.
        if (group == 0) {
            m_nTargetRow = cell.row;
            m_nTargetCol = cell.col;
        }
        m_aSlotRow[q] = cell.row;
        m_aSlotCol[q] = cell.col;
    }
    std::unique_ptr<Surface> surface = m_services.window.OpenClientSurface();
    m_screens.DrawShowing(*surface, showing);
    // Rounds count from 0 inside and from 1 on the scoreboard.
    m_screens.DrawScoreboard(*surface, m_nPoints, m_nScore, m_nRound + 1);
}

void GameFlow::OnTimer(int /*timerId*/) {
    // A tick in the recap cannot come from the flow (the timer is stopped on the way in); ignoring it
    // keeps the finished game and its round count intact.
    if (m_bStopped || !IsRoundState(m_nState)) {
        return;
    }
    // Stopped on every tick and armed again for the next showing, so each showing gets its full
    // interval.
    m_services.timer.KillTimer(ID_TIMER_RESHOW);
    if (m_nShowing < SHOWINGS_PER_ROUND) {
        m_screens.EraseNumbers(m_aSlotRow, m_aSlotCol);
    }
    // Showings run from 0 to 6. The tick after showing 6 makes this 7 and ends the round without a
    // score; by then the points have gone from 7 to 1.
    ++m_nShowing;
    if (m_nShowing < SHOWINGS_PER_ROUND) {
        if (!StartReshowTimer()) {
            return;
        }
        --m_nPoints;
        m_nState = STATE_ROUND_RESHOWN;
        ReshowRound();
        return;
    }
    EndRound();
}

// After round 19 m_nRound becomes 20, outside the range DrawCurrentShowing accepts, and the score
// is recorded once on the way into the recap.
void GameFlow::EndRound() {
    m_nShowing = 0;
    ++m_nRound;
    if (m_nRound < ROUNDS_PER_GAME) {
        m_nState = STATE_ROUND_SHOWN;
        m_bRoundStarted = 0;
        ShowRound();
        return;
    }
    m_nState = STATE_RECAP;
    m_record.RecordGame(m_nScore);
    m_screens.DrawRecap();
}

// The border does not count: with left 100 and right 200, x must be 101 to 199.
bool GameFlow::IsInside(int x, int y, int row, int col) const {
    const Rect& rc = m_cells[row][col];
    return x > rc.left && x < rc.right && y > rc.top && y < rc.bottom;
}

void GameFlow::OnLButtonDown(int x, int y) {
    if (m_bStopped || !IsRoundState(m_nState)) {
        return;
    }
    // Tested before the slots, because the target's cell is among them and would otherwise count
    // as a wrong hit.
    if (IsInside(x, y, m_nTargetRow, m_nTargetCol)) {
        m_nScore += m_nPoints;
        m_services.sound.PlaySoundResource(IDR_SOUND_RIGHT);
    } else {
        bool hit = false;
        for (int q = 0; q < SHOWINGS_PER_ROUND && !hit; ++q) {
            hit = IsInside(x, y, m_aSlotRow[q], m_aSlotCol[q]);
        }
        if (!hit) {
            // A click beside the shown numbers costs nothing; the showing and its timer go on.
            return;
        }
        m_services.sound.PlaySoundResource(IDR_SOUND_WRONG);
    }
    // 8 is past every showing: the tick handling below erases nothing more and ends the round.
    m_nShowing = SHOWINGS_PER_ROUND + 1;
    // Erased here because the tick handling skips it at this count. That call also kills the
    // pending timer, so no old tick cuts into the next round.
    m_screens.EraseNumbers(m_aSlotRow, m_aSlotCol);
    OnTimer(ID_TIMER_RESHOW);
}

void GameFlow::OnKeyDown(unsigned virtualKey) {
    if (m_bStopped || virtualKey != VK_SPACE || !IsOneOf(m_nState, {STATE_INSTRUCTIONS, STATE_RECAP})) {
        return;
    }
    if (m_nState == STATE_RECAP) {
        // When the record takes no further game, the cue sounds and the recap stays.
        if (!m_record.BeginNextGame()) {
            m_services.sound.PlaySoundResource(IDR_SOUND_WRONG);
            return;
        }
        // Passing false keeps the scores of the earlier games. This leads back to the
        // instructions, so a second press starts the round.
        NewGame(false);
        std::unique_ptr<Surface> surface = m_services.window.OpenClientSurface();
        m_screens.DrawInstructions(*surface);
        return;
    }
    m_nState = STATE_ROUND_SHOWN;
    {
        // The block releases this surface before ShowRound opens its own.
        std::unique_ptr<Surface> surface = m_services.window.OpenClientSurface();
        m_screens.PaintBoard(*surface);
    }
    ShowRound();
}

bool GameFlow::StartReshowTimer() {
    if (m_services.timer.SetTimer(ID_TIMER_RESHOW, m_nTimerInterval)) {
        return true;
    }
    FatalStop();
    return false;
}

void GameFlow::FatalStop() {
    // Set before the box: its modal loop keeps dispatching events, and none of them may go on playing.
    m_bStopped = true;
    m_services.shell.MessageBox(NO_TIMER_TEXT, APP_NAME, MB_ICONWARNING);
    m_services.shell.Exit(FATAL_EXIT_CODE);
}

} // namespace quorby
