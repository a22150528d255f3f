// The round and game flow as a table of state x event: the new state, points and score, and the cues,
// timer calls and drawing in their order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/core/FlowFixture.h"

namespace quorby {
namespace {

using testing::HeadlessGame;
using testing::RoundPlay;
using Lines = std::vector<std::string>;

// The events of a round's showing drawn on surface n: one surface for the numbers and the scoreboard.
Lines ShowingDrawn(int n, int points, int score, int round) {
    // Surfaces are numbered from 0 in the order they are opened, and the round is the 1-based
    // figure on the scoreboard. Timer lines are left to the caller because their place varies: a
    // round's first showing sets the timer after drawing, a later one before.
    const std::string id = std::to_string(n);
    return {"surface open " + id, "screen DrawShowing",
            "screen DrawScoreboard " + std::to_string(points) + " " + std::to_string(score) + " " +
                std::to_string(round),
            "surface release " + id};
}

// Concatenates the parts in order, so a case can mix literal lines with the block from
// ShowingDrawn.
Lines Join(std::vector<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// The setups below all start from the instruction screen of a new game. This one stops at the
// first showing of round 0, worth 7 points.
void InRound(HeadlessGame& g) {
    g.Space();
}
// Three ticks lead to showing index 3, the fourth, where the prime is worth 7 - 3 = 4 points.
void AtShowing3(HeadlessGame& g) {
    g.Space();
    g.Tick();
    g.Tick();
    g.Tick();
}
// Six ticks lead to showing index 6, the last one, worth 1 point. One more tick ends the round.
void AtShowing6(HeadlessGame& g) {
    g.Space();
    for (int i = 0; i < 6; ++i) {
        g.Tick();
    }
}
// Nineteen primes at first showings score 19 * 7 = 133 and leave the flow at round index 19.
void InLastRound(HeadlessGame& g) {
    g.Space();
    for (int r = 0; r < 19; ++r) {
        g.ClickPrime();
    }
}
// The twentieth prime brings the score to 140 and the round index to 20.
void InRecap(HeadlessGame& g) {
    InLastRound(g);
    g.ClickPrime();
}

// One row of the table. The setup brings a new game to the starting state, the event is what is
// tested, and the remaining fields are what must hold after the event.
struct FlowCase {
    const char* name;
    std::function<void(HeadlessGame&)> setup;
    std::function<void(HeadlessGame&)> event;
    GameState state;
    // The round counts from 0 here and is 20 in the recap, so it is one less than the scoreboard
    // figure while a round is on.
    int round, showing, points, score;
    Lines events; // empty: nothing at all happens
};

TEST(GameFlow, StateByEventTable) {
    // Captures by value, because the returned function runs long after the parameters x and y are
    // gone.
    const auto click = [](int x, int y) { return [=](HeadlessGame& g) { g.Click(x, y); }; };
    const auto nothing = [](HeadlessGame&) {};
    const auto space = [](HeadlessGame& g) { g.Space(); };
    const auto tick = [](HeadlessGame& g) { g.Tick(); };
    // The target is looked up when the event runs, after the setup, since it moves with each
    // showing.
    const auto prime = [](HeadlessGame& g) { g.ClickPrime(); };
    const auto nonPrime = [](HeadlessGame& g) { g.ClickNonPrime(); };
    const auto empty = [](HeadlessGame& g) { g.ClickEmptyCell(); };
    // Each border of the target cell's outer rectangle, at its middle.
    const auto border = [](HeadlessGame& g) {
        // For cell [0][0] the four clicks are (102, 96), (227, 96), (164, 53) and (164, 140).
        // Neighbouring cells share these edges, and the case below expects a click on one to do
        // nothing, even on the prime's cell.
        const Rect rc = g.cells[g.flow.GetTargetRow()][g.flow.GetTargetCol()];
        const Point c = g.Centre(g.Target());
        g.Click(rc.left, c.y);
        g.Click(rc.right, c.y);
        g.Click(c.x, rc.top);
        g.Click(c.x, rc.bottom);
    };

    // Surface numbers in the rows follow from the setup: the board takes 0 and each showing drawn
    // takes the next. At showing 3 the numbers 0 to 4 are used up, so the next drawing is on 5; in
    // the last round the board and twenty first showings have used 0 to 20, so it is on 21. Cue
    // 102 starts a round, 104 answers the prime and 101 a wrong number. A click is answered by its
    // cue before the erase, and the timer is killed before the next round or the recap.
    const std::vector<FlowCase> cases = {
        {"instructions, space", nothing, space, STATE_ROUND_SHOWN, 0, 0, 7, 0,
         Join({{"surface open 0", "screen PaintBoard", "surface release 0", "sound 102"},
               ShowingDrawn(1, 7, 0, 1),
               {"timer set 1 4000"}})},
        {"instructions, other key",
         nothing,
         [](HeadlessGame& g) { g.flow.OnKeyDown(13); },
         STATE_INSTRUCTIONS,
         0,
         0,
         7,
         0,
         {}},
        {"instructions, tick", nothing, tick, STATE_INSTRUCTIONS, 0, 0, 7, 0, {}},
        {"instructions, click on a cell", nothing, click(160, 96), STATE_INSTRUCTIONS, 0, 0, 7, 0, {}},
        {"shown, space", InRound, space, STATE_ROUND_SHOWN, 0, 0, 7, 0, {}},
        {"shown, tick", InRound, tick, STATE_ROUND_RESHOWN, 0, 1, 6, 0,
         Join({{"timer kill 1", "screen EraseNumbers", "timer set 1 4000"}, ShowingDrawn(2, 6, 0, 1)})},
        {"shown, prime", InRound, prime, STATE_ROUND_SHOWN, 1, 0, 7, 7,
         Join({{"sound 104", "screen EraseNumbers", "timer kill 1", "sound 102"},
               ShowingDrawn(2, 7, 7, 2),
               {"timer set 1 4000"}})},
        {"shown, non-prime", InRound, nonPrime, STATE_ROUND_SHOWN, 1, 0, 7, 0,
         Join({{"sound 101", "screen EraseNumbers", "timer kill 1", "sound 102"},
               ShowingDrawn(2, 7, 0, 2),
               {"timer set 1 4000"}})},
        {"shown, empty cell", InRound, empty, STATE_ROUND_SHOWN, 0, 0, 7, 0, {}},
        {"shown, borders of the prime's cell", InRound, border, STATE_ROUND_SHOWN, 0, 0, 7, 0, {}},
        {"shown, outside the grid", InRound, click(5, 5), STATE_ROUND_SHOWN, 0, 0, 7, 0, {}},
        {"reshown, space", AtShowing3, space, STATE_ROUND_RESHOWN, 0, 3, 4, 0, {}},
        {"reshown, tick", AtShowing3, tick, STATE_ROUND_RESHOWN, 0, 4, 3, 0,
         Join({{"timer kill 1", "screen EraseNumbers", "timer set 1 4000"}, ShowingDrawn(5, 3, 0, 1)})},
        {"reshown, prime at the fourth showing", AtShowing3, prime, STATE_ROUND_SHOWN, 1, 0, 7, 4,
         Join({{"sound 104", "screen EraseNumbers", "timer kill 1", "sound 102"},
               ShowingDrawn(5, 7, 4, 2),
               {"timer set 1 4000"}})},
        {"reshown, prime at the seventh showing", AtShowing6, prime, STATE_ROUND_SHOWN, 1, 0, 7, 1,
         Join({{"sound 104", "screen EraseNumbers", "timer kill 1", "sound 102"},
               ShowingDrawn(8, 7, 1, 2),
               {"timer set 1 4000"}})},
        {"reshown, the seventh tick ends the round", AtShowing6, tick, STATE_ROUND_SHOWN, 1, 0, 7, 0,
         Join({{"timer kill 1", "screen EraseNumbers", "sound 102"},
               ShowingDrawn(8, 7, 0, 2),
               {"timer set 1 4000"}})},
        {"last round, prime",
         InLastRound,
         prime,
         STATE_RECAP,
         20,
         0,
         7,
         140,
         {"sound 104", "screen EraseNumbers", "timer kill 1", "screen DrawRecap"}},
        {"last round, non-prime",
         InLastRound,
         nonPrime,
         STATE_RECAP,
         20,
         0,
         7,
         133,
         {"sound 101", "screen EraseNumbers", "timer kill 1", "screen DrawRecap"}},
        {"last round expires", InLastRound,
         [](HeadlessGame& g) {
             // Six ticks redraw the numbers with the points falling from 6 to 1, and the seventh
             // goes to the recap. No new round starts to set the points back, so they stay at 1,
             // and the score stays at 133.
             g.PlayRound({RoundPlay::Expire, 0});
         },
         STATE_RECAP, 20, 0, 1, 133,
         Join({{"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(21, 6, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(22, 5, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(23, 4, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(24, 3, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(25, 2, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "timer set 1 4000"},
               ShowingDrawn(26, 1, 133, 20),
               {"timer kill 1", "screen EraseNumbers", "screen DrawRecap"}})},
        {"recap, space",
         InRecap,
         space,
         STATE_INSTRUCTIONS,
         0,
         0,
         7,
         0,
         {"screen CreateDrawingObjects", "screen BuildHelpText", "surface open 21", "screen DrawInstructions",
          "surface release 21"}},
        {"recap, tick is ignored", InRecap, tick, STATE_RECAP, 20, 0, 7, 140, {}},
        {"recap, click",
         InRecap,
         [](HeadlessGame& g) { g.ClickCell(g.Target()); },
         STATE_RECAP,
         20,
         0,
         7,
         140,
         {}},
    };

    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case keeps the cases independent and restarts the surface numbers at
        // 0.
        HeadlessGame g;
        c.setup(g);
        // Taken after the setup, so that only the lines logged by the event are compared.
        const std::size_t mark = g.d.log.Size();
        c.event(g);
        EXPECT_EQ(g.flow.GetState(), c.state);
        EXPECT_EQ(g.flow.GetRound(), c.round);
        EXPECT_EQ(g.flow.GetShowing(), c.showing);
        EXPECT_EQ(g.flow.GetPoints(), c.points);
        EXPECT_EQ(g.flow.GetScore(), c.score);
        // Events() leaves out seedings, which is why the row for space in the recap lists none
        // although a new game seeds the generator.
        EXPECT_EQ(g.Events(mark), c.events);
        // Each surface opened must be released again by the time the event returns.
        EXPECT_EQ(g.d.window.LiveCount(), 0);
        // The timer must run in exactly the round states; left running in the recap, it would go
        // on sending ticks.
        EXPECT_EQ(g.d.timer.IsRunning(), IsRoundState(c.state));
    }
}

TEST(GameFlow, ShowingAndScoreboardShareOneSurface) {
    HeadlessGame g;
    g.Space();
    const auto& surfaces = g.d.window.Surfaces();
    // Stops the test here if the count is wrong, since the lines below index both surfaces.
    ASSERT_EQ(surfaces.size(), 2u);
    EXPECT_EQ(surfaces[0]->Texts(), (std::vector<std::string>{"PaintBoard"}));
    // The recording screens write each call's name on the surface they are given, so both names on
    // one surface show that numbers and scoreboard were drawn together.
    EXPECT_EQ(surfaces[1]->Texts(), (std::vector<std::string>{"DrawShowing", "DrawScoreboard 7 0 1"}));
}

// The showing drawn is the deal's: the pattern of the round and showing, each slot's number, the prime
// in the slot of group 0, and the erase covers the cells of the showing on the board.
TEST(GameFlow, ShowingsFollowTheDeal) {
    HeadlessGame g;
    g.Space();
    for (int round = 0; round < 3; ++round) {
        for (int s = 0; s < SHOWINGS_PER_ROUND; ++s) {
            // A copy, not a reference: the tick below appends to the recorded showings, which may
            // move them in memory.
            const Showing shown = g.screens.Showings().back();
            const int pattern = PatternFor(g.flow.GetDeal(), round, s);
            for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
                EXPECT_EQ(shown[q].cell, PATTERN_CELLS[pattern][q]);
                // The slot gives the position and the deal's slot group says which group's number
                // goes there, so the prime is in whichever slot has group 0.
                EXPECT_EQ(shown[q].text,
                          NumberFor(g.flow.GetDeal(), round, g.flow.GetDeal().m_aSlotGroup[q]));
                EXPECT_EQ(g.flow.GetSlotRows()[q], shown[q].cell.row);
                EXPECT_EQ(g.flow.GetSlotCols()[q], shown[q].cell.col);
                if (g.flow.GetDeal().m_aSlotGroup[q] == 0) {
                    EXPECT_EQ(g.Target(), shown[q].cell);
                }
            }
            // Ends this showing. The flow erases the old cells and then draws the next ones, so
            // the last erase must list the cells copied above and not those now on the board.
            g.Tick();
            std::vector<Cell> cellsShown;
            for (const ShownNumber& n : shown) {
                cellsShown.push_back(n.cell);
            }
            EXPECT_EQ(g.screens.Erased().back(), cellsShown);
        }
        // No click was made, so the seventh tick let the round expire and the flow moved on to the
        // next.
        EXPECT_EQ(g.flow.GetRound(), round + 1);
    }
}

TEST(GameFlow, RepaintInTheFirstShowingRestartsTheTimerWithoutACue) {
    HeadlessGame g;
    g.Space();
    const Showing first = g.screens.Showings().back();
    const std::size_t mark = g.d.log.Size();
    // Called directly, as a repaint would. Only drawing and a new timer setting may follow: no
    // round cue, and the points, showing and numbers stay as they were.
    g.flow.ShowRound();
    EXPECT_EQ(g.Events(mark), Join({ShowingDrawn(2, 7, 0, 1), {"timer set 1 4000"}}));
    EXPECT_EQ(g.flow.GetPoints(), 7);
    EXPECT_EQ(g.flow.GetShowing(), 0);
    EXPECT_EQ(g.flow.GetState(), STATE_ROUND_SHOWN);
    EXPECT_EQ(g.screens.Showings().back(), first);
}

TEST(GameFlow, RepaintInALaterShowingDrawsItAgainAndLeavesTheTimer) {
    HeadlessGame g;
    g.Space();
    g.Tick();
    g.Tick();
    const Showing current = g.screens.Showings().back();
    const std::size_t mark = g.d.log.Size();
    // Draws showing 2 again on surface 4, after the board and three showings. With no timer line
    // in the log, a repaint does not lengthen the showing, and the points stay at 5.
    g.flow.ReshowRound();
    EXPECT_EQ(g.Events(mark), ShowingDrawn(4, 5, 0, 1));
    EXPECT_EQ(g.screens.Showings().back(), current);
    EXPECT_EQ(g.flow.GetShowing(), 2);
}

// The first space leaves the recap for the instructions of game 2 and the second starts its round,
// with nothing needed between the two.
TEST(GameFlow, HeldSpaceInTheRecapOpensTheNextGameAndStartsItsRound) {
    HeadlessGame g;
    InRecap(g);
    g.Space();
    g.Space();
    EXPECT_EQ(g.flow.GetState(), STATE_ROUND_SHOWN);
    EXPECT_EQ(g.record.m_nGames, 2);
    EXPECT_EQ(g.d.sound.Played().back(), IDR_SOUND_ROUND);
}

TEST(GameFlow, AfterTwentyGamesSpaceOnlyPlaysTheRefusal) {
    HeadlessGame g;
    for (int game = 1; game <= MAX_GAMES; ++game) {
        // The first game already waits at its instructions. Later ones need a space to leave the
        // recap, besides the one that PlayGame presses itself.
        if (game > 1) {
            g.Space();
        }
        // A wrong click at the first showing is the shortest way through a round: no ticks are
        // needed and the score stays 0.
        g.PlayGame(std::vector<RoundPlay>(ROUNDS_PER_GAME, {RoundPlay::NonPrime, 0}));
        ASSERT_EQ(g.flow.GetState(), STATE_RECAP);
    }
    const ScoreRecord before = g.record;
    for (int press = 0; press < 3; ++press) {
        const std::size_t mark = g.d.log.Size();
        g.Space();
        // Compares the unfiltered log, so a refused press may not seed or draw either. Repeating
        // it shows that a refusal leaves nothing behind that changes the next press.
        EXPECT_EQ(g.d.log.Since(mark), (Lines{"sound 101"}));
    }
    EXPECT_EQ(g.flow.GetState(), STATE_RECAP);
    EXPECT_EQ(g.flow.GetRound(), 20);
    EXPECT_EQ(g.record.m_nGames, MAX_GAMES);
    EXPECT_EQ(g.record.m_aGameScore, before.m_aGameScore);
}

TEST(GameFlow, NewGameResetsTheRecordOnlyForTheFirstGame) {
    HeadlessGame g;
    g.PlayGame(std::vector<RoundPlay>(ROUNDS_PER_GAME, {RoundPlay::Prime, 1}));
    // The prime at showing index 1 is worth 6 points, and 20 rounds of it make 120.
    EXPECT_EQ(g.record.m_aGameScore[0], 120);
    g.Space();
    // Opening the second game resets the score and round of the flow but must keep the finished
    // game's entry in the record.
    EXPECT_EQ(g.record.m_aGameScore[0], 120);
    EXPECT_EQ(g.flow.GetScore(), 0);
    EXPECT_EQ(g.flow.GetRound(), 0);
    EXPECT_EQ(g.flow.GetRoundStarted(), 0);
    EXPECT_EQ(g.flow.GetTimerInterval(), 4000);
    g.flow.NewGame(true);
    // The count is 1 and not 0 because a game is counted as soon as it is opened, before a round
    // is played.
    EXPECT_EQ(g.record.m_nGames, 1);
    EXPECT_EQ(g.record.m_aGameScore[0], 0);
}

} // namespace
} // namespace quorby
