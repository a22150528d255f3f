// Drives one CQuorbyView on the recording doubles with a sequence of events read from the input: keys,
// ticks, clicks anywhere or at the cells of the showing, repaints at any client size, File New, print
// and preview requests, and timer failures. After every event the game's invariants and the event's
// allowed effects are checked; a violation aborts with a message.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/QuorbyView.h"
#include "fuzz/ByteReader.h"
#include "platform/testing/RecordingPrintFlow.h"
#include "platform/testing/ServiceDoubles.h"

namespace quorby {
namespace {

// Events per input: enough to finish several games with the "play out" event.
constexpr int MAX_EVENTS = 400;

[[noreturn]] void Fail(const char* what, const EventLog& log) {
    std::fprintf(stderr, "invariant violated: %s\n--- last log lines ---\n", what);
    const auto& lines = log.Lines();
    // The size is unsigned, so it is compared before subtracting: with 12 lines, 12 - 40 would
    // wrap to a huge index and nothing would be printed.
    for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) {
        std::fprintf(stderr, "%s\n", lines[i].c_str());
    }
    std::abort();
}

// Takes the log as a second argument so that a failure can show the events leading up to it. A
// comma in cond must stand inside parentheses; braces do not stop the preprocessor from splitting
// there.
#define CHECK(cond, log)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            Fail(#cond, log);                                                                                \
        }                                                                                                    \
    } while (0)

// The parts of the game an event may change, to compare before and after.
struct Snapshot {
    GameState state;
    int round, showing, points, score;
    ScoreRecord record;
    // The record is compared member by member, so a member added to ScoreRecord or Snapshot has to
    // be added here too, or changes to it go unnoticed.
    bool operator==(const Snapshot& o) const {
        return state == o.state && round == o.round && showing == o.showing && points == o.points &&
               score == o.score && record.m_nGames == o.record.m_nGames &&
               record.m_aGameScore == o.record.m_aGameScore && record.m_aTotalScore == o.record.m_aTotalScore;
    }
};

// Catches the view's answer to a command update. It starts disabled, so a handler that never calls
// Enable reads as a disabled command.
class EnableProbe final : public CmdUI {
  public:
    void Enable(bool on) override { enabled = on; }
    bool enabled = false;
};

// Owns one view with its doubles and plays events on it. Step notes the game's fields and the log
// position, lets one handler drive the view and compare the outcome with that note, then checks
// the general invariants, or the manner of the stop if the program ended.
class Run {
  public:
    Run() : m_view(m_services) { m_view.SetPrintFramework(&m_print); }

    // Returns false once the program has stopped (fatal stop reached).
    bool Step(ByteReader& in) {
        // Both are taken before the event: the handlers work out what is allowed from the old
        // state and look only at log lines written after the mark.
        const Snapshot before = Take();
        const std::size_t mark = d.log.Size();
        const std::uint8_t op = in.Byte() % 12;
        switch (op) {
        case 0:
            Space(before, mark);
            break;
        case 1:
            OtherKey(in.Byte(), before, mark);
            break;
        case 2:
        case 3:
            Tick(op == 2 ? ID_TIMER_RESHOW : in.Byte(), before, mark);
            break;
        case 4:
            // Gives x from -100 to 4099 and y from -100 to 3199, so clicks also fall outside the
            // client. Braces fix the reading order: x comes from the first word, y from the
            // second.
            ClickAt({static_cast<int>(in.Word() % 4200) - 100, static_cast<int>(in.Word() % 3300) - 100},
                    before, mark);
            break;
        case 5:
            ClickNearSlot(in, before, mark);
            break;
        case 6:
            // Widths run from 700 to 4780 and heights from 480 to 3540, which covers refused sizes
            // as well as very large clients.
            Repaint(in.Byte() * 16 + 700, in.Byte() * 12 + 480, before, mark);
            break;
        case 7: { // File New: the view repaints at the size the window has
            const Rect rc = d.window.GetClientRect();
            Repaint(rc.Width(), rc.Height(), before, mark);
            break;
        }
        case 8:
            Print(in.Byte() % 3, before, mark);
            break;
        case 9:
            // Has no visible effect yet; the failure surfaces at a later event that starts the
            // timer. That is why the handlers look at Stopped() right after driving the view and
            // leave the rest to CheckStop.
            d.timer.FailNextStarts(1);
            break;
        case 10:
            // Gets neither before nor mark, because it sends many clicks and takes a fresh pair
            // for each.
            PlayOut(in.Byte());
            break;
        default:
            Repaint(in.Byte() % 2 == 0 ? 779 : 1024, in.Byte() % 2 == 0 ? 539 : 742, before, mark);
            break;
        }
        // A stop can leave the game halfway through a change, so the general invariants are
        // checked only while the program is still running.
        if (Stopped()) {
            CheckStop();
            return false;
        }
        CheckInvariants();
        return true;
    }

  private:
    Snapshot Take() const {
        const GameFlow& f = m_view.GetFlow();
        return {f.GetState(),  f.GetRound(), f.GetShowing(),
                f.GetPoints(), f.GetScore(), m_view.GetScoreRecord()};
    }
    bool Stopped() const { return d.shell.ExitCount() > 0; }
    std::vector<std::string> Since(std::size_t mark, std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : d.log.Since(mark)) {
            if (line.starts_with(prefix)) {
                out.push_back(line);
            }
        }
        return out;
    }
    std::vector<std::string> Cues(std::size_t mark) const { return Since(mark, "sound "); }
    // The log is compared as well as the fields, since a stray cue or timer restart would leave
    // the snapshot equal.
    void Unchanged(const Snapshot& before, std::size_t mark) const {
        CHECK(Take() == before, d.log);
        CHECK(d.log.Size() == mark, d.log); // no cue, no drawing, no timer call
    }

    void Space(const Snapshot& before, std::size_t mark) {
        m_view.OnKeyDown(VK_SPACE, 1, 0);
        if (Stopped()) {
            return;
        }
        const auto cues = Cues(mark);
        switch (before.state) {
        case STATE_INSTRUCTIONS:
            CHECK(m_view.GetState() == STATE_ROUND_SHOWN, d.log);
            CHECK(cues == std::vector<std::string>{"sound 102"}, d.log);
            CHECK(m_view.GetFlow().GetPoints() == MAX_POINTS && m_view.GetFlow().GetRound() == 0, d.log);
            CHECK(m_view.GetFlow().GetShowing() == 0 && m_view.GetFlow().GetScore() == before.score, d.log);
            break;
        case STATE_RECAP:
            // Leaving the recap counts one more game while there is room. Once the record is full,
            // the refusal cue must be the one line logged, hence mark + 1 below.
            if (before.record.m_nGames < MAX_GAMES) {
                CHECK(m_view.GetState() == STATE_INSTRUCTIONS, d.log);
                CHECK(m_view.GetScoreRecord().m_nGames == before.record.m_nGames + 1, d.log);
                CHECK(cues.empty(), d.log);
                CHECK(m_view.GetFlow().GetScore() == 0 && m_view.GetFlow().GetRound() == 0, d.log);
            } else {
                CHECK(Take() == before, d.log);
                CHECK(cues == std::vector<std::string>{"sound 101"}, d.log);
                CHECK(d.log.Size() == mark + 1, d.log);
            }
            break;
        // During a round the space key has no effect.
        default:
            Unchanged(before, mark);
        }
    }

    void OtherKey(std::uint8_t key, const Snapshot& before, std::size_t mark) {
        // Space has its own expectations in Space(), so that code is moved on to the next one.
        m_view.OnKeyDown(key == VK_SPACE ? key + 1u : key, 1, 0);
        Unchanged(before, mark);
    }

    // Expects the same outcome whatever the id: during a round any tick moves the game on, and
    // outside a round none does.
    void Tick(int id, const Snapshot& before, std::size_t mark) {
        m_view.OnTimer(id);
        if (Stopped()) {
            return;
        }
        if (!IsRoundState(before.state)) {
            Unchanged(before, mark);
            return;
        }
        const GameFlow& f = m_view.GetFlow();
        const auto cues = Cues(mark);
        CHECK(f.GetScore() == before.score, d.log);
        // While showings remain, a tick costs one point and stays in the round, without a cue. On
        // the last showing it ends the round instead.
        if (before.showing + 1 < SHOWINGS_PER_ROUND) {
            CHECK(f.GetState() == STATE_ROUND_RESHOWN && f.GetShowing() == before.showing + 1, d.log);
            CHECK(f.GetPoints() == before.points - 1 && f.GetRound() == before.round, d.log);
            CHECK(cues.empty(), d.log);
        } else {
            // A round that runs out of time has no cue of its own, so the list is empty.
            CheckRoundEnded(before, cues, {});
        }
    }

    // A round ended: the next round's first showing with its cue, or the recap after the 20th.
    void CheckRoundEnded(const Snapshot& before, const std::vector<std::string>& cues,
                         const std::vector<std::string>& ownCue) {
        const GameFlow& f = m_view.GetFlow();
        CHECK(f.GetRound() == before.round + 1, d.log);
        // Order matters in this comparison: the cue for the click comes first, then the cue that
        // opens the next round. After the last round only the click's cue is left.
        std::vector<std::string> expected = ownCue;
        if (f.GetRound() < ROUNDS_PER_GAME) {
            CHECK(f.GetState() == STATE_ROUND_SHOWN && f.GetShowing() == 0 && f.GetPoints() == MAX_POINTS,
                  d.log);
            expected.push_back("sound 102");
        } else {
            CHECK(f.GetState() == STATE_RECAP, d.log);
            const ScoreRecord& r = m_view.GetScoreRecord();
            CHECK(r.m_aGameScore[r.m_nGames - 1] == f.GetScore(), d.log);
        }
        CHECK(cues == expected, d.log);
    }

    // Which slot's cell holds the point strictly inside it; -1 for none.
    int SlotAt(Point p) const {
        const GameFlow& f = m_view.GetFlow();
        for (int q = 0; q < SHOWINGS_PER_ROUND; ++q) {
            const Rect& rc = m_view.GetLayout().m_rcCell[f.GetSlotRows()[q]][f.GetSlotCols()[q]];
            // The border belongs to no cell, and a rectangle of zero width or height holds no
            // point at all.
            if (p.x > rc.left && p.x < rc.right && p.y > rc.top && p.y < rc.bottom) {
                return q;
            }
        }
        return -1;
    }
    bool IsTargetSlot(int q) const {
        const GameFlow& f = m_view.GetFlow();
        return f.GetSlotRows()[q] == f.GetTargetRow() && f.GetSlotCols()[q] == f.GetTargetCol();
    }

    void ClickAt(Point p, const Snapshot& before, std::size_t mark) {
        // The slot and whether it is the target are settled before the click is sent, because
        // afterwards the flow may already hold the next round's slots.
        const int slot = IsRoundState(before.state) ? SlotAt(p) : -1;
        const bool target = slot >= 0 && IsTargetSlot(slot);
        m_view.OnLButtonDown(0, p);
        if (Stopped()) {
            return;
        }
        if (slot < 0) {
            Unchanged(before, mark);
            return;
        }
        // A hit earns the points showing before the click: with a score of 30 and 1 point left, a
        // hit expects 31 and a miss 30.
        const int expectedScore = before.score + (target ? before.points : 0);
        if (m_view.GetState() != STATE_RECAP) {
            CHECK(m_view.GetFlow().GetScore() == expectedScore, d.log);
        } else {
            // At the recap the score is looked up in the record; CheckRoundEnded then requires the
            // flow's own score to match it.
            const ScoreRecord& r = m_view.GetScoreRecord();
            CHECK(r.m_aGameScore[r.m_nGames - 1] == expectedScore, d.log);
        }
        CheckRoundEnded(before, Cues(mark), {target ? "sound 104" : "sound 101"});
    }

    // A click inside, on the border of, or just outside one slot's cell.
    void ClickNearSlot(ByteReader& in, const Snapshot& before, std::size_t mark) {
        const GameFlow& f = m_view.GetFlow();
        const int q = in.Byte() % SHOWINGS_PER_ROUND;
        const Rect& rc = m_view.GetLayout().m_rcCell[f.GetSlotRows()[q]][f.GetSlotCols()[q]];
        const std::uint8_t where = in.Byte();
        Point p{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        switch (where % 4) {
        case 0:
            // Adding 2 lets the offset pass the border by a pixel and keeps the divisor above zero
            // for an empty cell. Across a cell from 0 to 100 the offset is -51 to 51 around 50, so
            // x lands between -1 and 101.
            p.x += in.Signed() % (rc.Width() / 2 + 2);
            p.y += in.Signed() % (rc.Height() / 2 + 2);
            break;
        case 1:
            // Exactly on a vertical border, which SlotAt counts as a miss.
            p.x = (where & 4) ? rc.left : rc.right;
            break;
        case 2:
            p.y = (where & 4) ? rc.top : rc.bottom;
            break;
        default:
            // One pixel inside a corner, the outermost points that still hit; bits 4 and 8 choose
            // which corner.
            p = {(where & 4) ? rc.left + 1 : rc.right - 1, (where & 8) ? rc.top + 1 : rc.bottom - 1};
            break;
        }
        ClickAt(p, before, mark);
    }

    void Repaint(int W, int H, const Snapshot& before, std::size_t mark) {
        // The window double gets the new size before the draw, so that the view and the checks
        // below work from the same client.
        d.window.SetClientRect({0, 0, W, H});
        RecordingSurface s;
        m_view.OnDraw(s);
        const bool tooSmall = W < MIN_CLIENT_WIDTH || H < MIN_CLIENT_HEIGHT;
        if (tooSmall) {
            // Stopped before anything is drawn; the caption is set all the same.
            CHECK(Stopped() && d.shell.Boxes().back().text == MIN_SIZE_TEXT, d.log);
            CHECK(s.Lines().empty() && Since(mark, "draw ").empty(), d.log);
            CHECK(Since(mark, "caption ").size() == 1, d.log);
            return;
        }
        if (Stopped()) {
            // Drawing starts the timer only in a round's first showing, so a failed start can end
            // the program here in no other state.
            CHECK(before.state == STATE_ROUND_SHOWN && d.shell.Boxes().back().text == NO_TIMER_TEXT, d.log);
            return;
        }
        CHECK(Take() == before, d.log);
        CHECK(Cues(mark).empty(), d.log);
        const auto timerCalls = Since(mark, "timer ");
        // Repainting the first showing sets the timer again, exactly once. In a later showing, or
        // outside a round, a repaint must leave the timer alone.
        if (before.state == STATE_ROUND_SHOWN) {
            CHECK(timerCalls == std::vector<std::string>{"timer set 1 4000"}, d.log);
        } else {
            CHECK(timerCalls.empty(), d.log);
        }
    }

    void Print(int kind, const Snapshot& before, std::size_t mark) {
        static constexpr int IDS[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};
        EnableProbe probe;
        // The view must claim the command in every state; during a round it reports it as
        // disabled, and running it anyway must do nothing.
        CHECK(m_view.OnUpdateCommand(IDS[kind], probe), d.log);
        CHECK(probe.enabled == !IsRoundState(before.state), d.log);
        const std::size_t printed = m_printLog.Size();
        CHECK(m_view.OnCommand(IDS[kind]), d.log);
        if (IsRoundState(before.state)) {
            CHECK(m_printLog.Size() == printed, d.log); // refused before any printer is taken
        }
        // Printer output goes to m_printLog, so even a print that goes ahead may add no line to
        // d.log.
        Unchanged(before, mark);
    }

    // Plays rounds out, hitting the prime or a wrong number by the bits of `how`, until the recap.
    void PlayOut(std::uint8_t how) {
        for (int i = 0; IsRoundState(m_view.GetState()) && !Stopped(); ++i) {
            const Snapshot before = Take();
            const std::size_t mark = d.log.Size();
            const GameFlow& f = m_view.GetFlow();
            int q = 0;
            // A 0 bit looks for the target's slot, a 1 bit for another one. With how = 5, clicks 0
            // and 2 miss while 1 and 3 to 7 hit, and the pattern repeats after eight clicks.
            while (q < SHOWINGS_PER_ROUND && IsTargetSlot(q) != (((how >> (i % 8)) & 1) == 0)) {
                ++q;
            }
            const Rect& rc = m_view.GetLayout().m_rcCell[f.GetSlotRows()[q]][f.GetSlotCols()[q]];
            ClickAt({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}, before, mark);
            // Without this return the loop would not end, since a click that changes nothing
            // leaves the round state as it is.
            if (d.log.Size() == mark) {
                return; // no cells yet: before the first repaint every click misses
            }
            if (!Stopped()) {
                CheckInvariants();
            }
        }
    }

    void CheckInvariants() const {
        const GameFlow& f = m_view.GetFlow();
        const ScoreRecord& r = m_view.GetScoreRecord();
        const GameState s = f.GetState();
        CHECK(s == STATE_INSTRUCTIONS || IsRoundState(s) || s == STATE_RECAP, d.log);
        CHECK(f.GetPoints() >= 1 && f.GetPoints() <= MAX_POINTS, d.log);
        CHECK(f.GetScore() >= 0 && f.GetScore() <= PERFECT_GAME_SCORE, d.log);
        CHECK(r.m_nGames >= 1 && r.m_nGames <= MAX_GAMES, d.log);
        // The timer runs exactly while a round is on: a timer left over at the recap fails here
        // just as a missing one does during a round.
        CHECK(d.timer.IsRunning(ID_TIMER_RESHOW) == IsRoundState(s), d.log);
        if (IsRoundState(s)) {
            CHECK(d.timer.Interval(ID_TIMER_RESHOW) == RESHOW_INTERVAL_MS, d.log);
            CHECK(f.GetRound() >= 0 && f.GetRound() < ROUNDS_PER_GAME, d.log);
            CHECK(f.GetShowing() >= 0 && f.GetShowing() < SHOWINGS_PER_ROUND, d.log);
            // Ties the two counters together: showing 0 is worth MAX_POINTS, showing 2 is worth
            // MAX_POINTS - 2.
            CHECK(f.GetPoints() == MAX_POINTS - f.GetShowing(), d.log);
        }
        // Finished games carry their score and running total; the rest of the record is empty.
        const int finished = s == STATE_RECAP ? r.m_nGames : r.m_nGames - 1;
        // The total is summed afresh from the game scores, so scores of 5 and 7 must have stored
        // totals of 5 and 12. As m_nGames counts games begun, a value of 3 means three filled
        // slots at the recap but two before it.
        int total = 0;
        for (int g = 0; g < MAX_GAMES; ++g) {
            if (g < finished) {
                CHECK(r.m_aGameScore[g] >= 0 && r.m_aGameScore[g] <= PERFECT_GAME_SCORE, d.log);
                total += r.m_aGameScore[g];
                CHECK(r.m_aTotalScore[g] == total, d.log);
            } else {
                CHECK(r.m_aGameScore[g] == 0 && r.m_aTotalScore[g] == 0, d.log);
            }
        }
        CHECK(d.window.LiveCount() == 0, d.log); // every client surface was released
    }

    // A fatal stop: its message box came first, then the end with the failure status, and nothing after.
    void CheckStop() const {
        // A count of exactly one also catches a program that goes on after its stop and ends a
        // second time.
        CHECK(d.shell.ExitCount() == 1 && d.shell.ExitCode() == FATAL_EXIT_CODE, d.log);
        CHECK(!d.shell.Boxes().empty(), d.log);
        const std::string& text = d.shell.Boxes().back().text;
        CHECK(text == MIN_SIZE_TEXT || text == NO_TIMER_TEXT, d.log);
        CHECK(d.log.Lines().back().starts_with("exit "), d.log);
        CHECK(!d.timer.IsRunning(ID_TIMER_RESHOW) || text == NO_TIMER_TEXT, d.log);
    }

    // Declaration order matters from here down: the services are built from d, m_print from
    // m_printLog and d.shell, and the view from the services, so the view is constructed last and
    // destroyed first.
    ServiceDoubles d;
    FlowServices m_services{d.random, d.clock, d.timer, d.sound, d.shell, d.window};
    // The shared print flow on a recording back end: the printer at once, the page on a recording surface.
    EventLog m_printLog;
    RecordingPrintFlow m_print{m_printLog, d.shell};
    CQuorbyView m_view;
};

} // namespace
} // namespace quorby

// Each input gets a fresh Run, so a failure depends on that input alone. Playing ends when the
// bytes run out, at MAX_EVENTS or at a fatal stop; an event cut short by the end of the input
// reads zeros.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quorby::ByteReader in(data, size);
    quorby::Run run;
    for (int i = 0; i < quorby::MAX_EVENTS && !in.AtEnd(); ++i) {
        if (!run.Step(in)) {
            break;
        }
    }
    return 0;
}
