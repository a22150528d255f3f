// Shared by the print tests: a view on service doubles, repainted once and played to the scores wanted.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QuorbyView.h"
#include "core/GameConstants.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby::testing_print {

class PlayedView {
  public:
    PlayedView() : m_view(std::make_unique<CQuorbyView>(Services())) {}

    FlowServices Services() {
        return {m_doubles.random, m_doubles.clock, m_doubles.timer,
                m_doubles.sound,  m_doubles.shell, m_doubles.window};
    }

    CQuorbyView& View() { return *m_view; }
    ServiceDoubles& Doubles() { return m_doubles; }

    // The first repaint: records the client size and the date.
    void Repaint() {
        RecordingSurface s;
        m_view->OnDraw(s);
    }

    void Space() { m_view->OnKeyDown(VK_SPACE, 1, 0); }

    // From the instruction screen, plays one game to the score and ends on its recap.
    void PlayGame(int score) {
        Space();
        int left = score;
        for (int round = 0; round < ROUNDS_PER_GAME; ++round) {
            const int points = left < MAX_POINTS ? left : MAX_POINTS;
            left -= points;
            if (points == 0) {
                ClickWrongNumber();
            } else {
                for (int tick = 0; tick < MAX_POINTS - points; ++tick) {
                    m_view->OnTimer(ID_TIMER_RESHOW);
                }
                ClickCell(m_view->GetFlow().GetTargetRow(), m_view->GetFlow().GetTargetCol());
            }
        }
        ASSERT_EQ(m_view->GetState(), STATE_RECAP);
    }

    // Plays the games in a row, the space bar between them, and ends on the last recap.
    void PlayGames(const std::vector<int>& scores) {
        for (std::size_t g = 0; g < scores.size(); ++g) {
            if (g > 0) {
                Space();
            }
            PlayGame(scores[g]);
        }
    }

  private:
    void ClickCell(int row, int col) {
        const Rect& rc =
            m_view->GetLayout().m_rcCell[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        m_view->OnLButtonDown(0, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }

    void ClickWrongNumber() {
        const GameFlow& flow = m_view->GetFlow();
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            const auto slot = static_cast<std::size_t>(q);
            if (flow.GetSlotRows()[slot] != flow.GetTargetRow() ||
                flow.GetSlotCols()[slot] != flow.GetTargetCol()) {
                ClickCell(flow.GetSlotRows()[slot], flow.GetSlotCols()[slot]);
                return;
            }
        }
    }

    ServiceDoubles m_doubles;
    std::unique_ptr<CQuorbyView> m_view;
};

} // namespace quorby::testing_print
