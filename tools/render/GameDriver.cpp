/*
 * Plays the game by sending key, timer and mouse events to the view, then compares the flow's
 * counters with what was asked. PlayToShowing and PlayGames split a score into rounds and hand
 * each round to PlayRound. Errors travel upward as optional messages, and the first one ends the
 * play. The shell's exit code tells whether the game has stopped itself.
 */
#include "tools/render/GameDriver.h"

#include <algorithm>

namespace quorby {

std::optional<std::string> GameDriver::Stopped() const {
    // The last message box, if there was one, supplies the reason.
    if (m_shell.ExitCode()) {
        const std::string shown =
            m_shell.Boxes().empty() ? std::string() : ": " + m_shell.Boxes().back().text;
        return "the game stopped" + shown;
    }
    return std::nullopt;
}

std::optional<std::string> GameDriver::Repaint() {
    {
        // The inner block destroys the surface, and so releases it, before the stop check.
        const std::unique_ptr<Surface> surface = m_window.OpenRepaintSurface();
        m_view.OnDraw(*surface);
    }
    return Stopped();
}

void GameDriver::Space() {
    m_view.OnKeyDown(VK_SPACE, 1, 0);
}

void GameDriver::Tick() {
    m_view.OnTimer(ID_TIMER_RESHOW);
}

std::optional<std::string> GameDriver::PlayRound(int points) {
    const GameFlow& flow = m_view.GetFlow();
    if (points == 0) {
        for (int i = 0; i < SHOWINGS_PER_ROUND; ++i) {
            Tick();
        }
        return Stopped();
    }
    // Each expired showing costs one point: for 5 points out of 7, two ticks pass and the click
    // follows. The check below confirms the count before clicking.
    for (int i = points; i < MAX_POINTS; ++i) {
        Tick();
    }
    if (flow.GetPoints() != points) {
        return "the round did not come to " + std::to_string(points) + " points";
    }
    const Rect& cell = m_view.GetLayout().m_rcCell[flow.GetTargetRow()][flow.GetTargetCol()];
    m_view.OnLButtonDown(0, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    return Stopped();
}

std::optional<std::string> GameDriver::PlayToShowing(int round, int showing, int score) {
    if (score > MAX_POINTS * (round - 1)) {
        return "a score of " + std::to_string(score) + " cannot be reached before round " +
               std::to_string(round) + " (at most " + std::to_string(MAX_POINTS) + " a round)";
    }
    Space();
    int left = score;
    for (int r = 1; r < round; ++r) {
        // Full rounds come first: a score of 10 before round 3 is played as 7, then 3. The guard
        // above ensures that nothing is left over.
        const int points = std::min(MAX_POINTS, left);
        left -= points;
        if (std::optional<std::string> error = PlayRound(points)) {
            return error;
        }
    }
    for (int s = 1; s < showing; ++s) {
        Tick();
    }
    const GameFlow& flow = m_view.GetFlow();
    // The flow counts rounds and showings from 0, the arguments from 1.
    if (flow.GetRound() != round - 1 || flow.GetShowing() != showing - 1 || flow.GetScore() != score) {
        return std::string("the game did not reach the asked showing");
    }
    return Stopped();
}

std::optional<std::string> GameDriver::PlayGames(const std::vector<int>& scores) {
    for (std::size_t game = 0; game < scores.size(); ++game) {
        if (game > 0) {
            Space(); // from the recap to the next game's instructions
        }
        Space();
        int left = scores[game];
        for (int r = 0; r < ROUNDS_PER_GAME; ++r) {
            // A score of 100 becomes fourteen rounds of 7, one of 2 and five of 0.
            const int points = std::min(MAX_POINTS, left);
            left -= points;
            if (std::optional<std::string> error = PlayRound(points)) {
                return error;
            }
        }
        if (m_view.GetState() != STATE_RECAP ||
            m_view.GetScoreRecord().m_nGames != static_cast<int>(game) + 1) {
            return std::string("the game did not reach the recap");
        }
    }
    return Stopped();
}

} // namespace quorby
