// Takes the game to the screen quorby-render is asked for, the way a player would: the space bar,
// showings left to expire (timer ticks) and clicks on the prime.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/QuorbyView.h"
#include "platform/testing/RecordingShell.h"
#include "tools/render/RenderWindow.h"

namespace quorby {

// Each operation returns a message when the game could not be taken where it was asked to go.
class GameDriver {
  public:
    GameDriver(CQuorbyView& view, RenderWindow& window, RecordingShell& shell)
        : m_view(view), m_window(window), m_shell(shell) {}

    // A repaint on a fresh repaint surface.
    std::optional<std::string> Repaint();
    // From the instruction screen to the given showing (both from 1) with the score reached so far.
    std::optional<std::string> PlayToShowing(int round, int showing, int score);
    // From the instruction screen, one whole game per score, ending on the recap of the last one.
    std::optional<std::string> PlayGames(const std::vector<int>& scores);
    // One timer tick.
    void Tick();

  private:
    void Space();
    // Plays the current round from its first showing so that it scores `points` (0 to 7).
    std::optional<std::string> PlayRound(int points);
    std::optional<std::string> Stopped() const;

    CQuorbyView& m_view;
    RenderWindow& m_window;
    RecordingShell& m_shell;
};

} // namespace quorby
