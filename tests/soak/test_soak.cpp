// Twenty games of twenty rounds played on the real Qt surface, with the cues played through ALSA into
// a file sink: drawing objects do not pile up, memory stays flat, and every cue reaches the device
// whole and in order. The view's timer is a double that the test ticks by hand.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

#include "app/QuorbyView.h"
#include "app/Resources/SoundResources.h"
#include "platform/DrawingObjects.h"
#include "platform/WavImage.h"
#include "platform/qt/draw/QtSurface.h"
#include "platform/qt/sound/AlsaSoundPlayer.h"
#include "platform/testing/FixedClock.h"
#include "platform/testing/RecordingShell.h"
#include "platform/testing/RecordingTimer.h"

namespace quorby {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The client area as an image; the repaint and the fresh client surfaces share one painter on it.
class ImageWindow final : public ViewWindow {
  public:
    ImageWindow() : m_image(1024, 742, QImage::Format_RGB32) { m_painter.begin(&m_image); }
    ~ImageWindow() override { m_painter.end(); }
    Rect GetClientRect() override { return {0, 0, m_image.width(), m_image.height()}; }
    std::unique_ptr<Surface> OpenClientSurface() override { return std::make_unique<QtSurface>(m_painter); }
    void SetMainWindowText(std::string_view) override {}
    QPainter& Painter() { return m_painter; }

  private:
    QImage m_image;
    QPainter m_painter;
};

// The real player into a file sink. After each cue the bytes the device received are compared with the
// cue's sample data at once, so the test itself keeps nothing that grows with the run but the ids.
class CapturingPlayer final : public SoundPlayer {
  public:
    explicit CapturingPlayer(fs::path sink) : m_sink(std::move(sink)) { played.reserve(1000); }
    void PlaySoundResource(int id) override {
        m_player.PlaySoundResource(id);
        const WavImage wav = ParseWavImage(FindSoundResource(id));
        const Bytes received = ReadFile(m_sink);
        played.push_back({id, wav.ok() && received == Bytes(wav.data.begin(), wav.data.end())});
        fs::remove(m_sink);
    }
    struct Cue {
        int id;
        bool whole; // the device received exactly the cue's data bytes
        friend bool operator==(const Cue&, const Cue&) = default;
    };
    std::vector<Cue> played;

  private:
    fs::path m_sink;
    AlsaSoundPlayer m_player{FindSoundResource, SoundOutput::Device};
};

struct ObjectCounts {
    int fonts, brushes, pens;
    friend bool operator==(const ObjectCounts&, const ObjectCounts&) = default;
};
ObjectCounts LiveObjects(const DrawingObjectCensus& census) {
    return {census.Fonts().live, census.Brushes().live, census.Pens().live};
}

class SoakTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorby-soak-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        const fs::path conf = m_dir / "asound.conf";
        std::ofstream(conf) << "pcm.!default { type file slave.pcm { type null } file \""
                            << (m_dir / "sink.raw").string() << "\" format \"raw\" perm 0644 }\n";
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
        setenv("HOME", m_dir.c_str(), 1);
        unsetenv("QUORBY_MUTE");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_F(SoakTest, TwentyGamesKeepObjectsMemoryAndCuesInOrder) {
    const DrawingObjectCensus census;
    LcgRandom random;
    FixedClock clock;
    EventLog log;
    RecordingTimer timer(log);
    RecordingShell shell(log);
    ImageWindow window;
    CapturingPlayer sound(m_dir / "sink.raw");
    const FlowServices services{random, clock, timer, sound, shell, window};
    CQuorbyView view(services);
    const auto repaint = [&] {
        QtSurface s(window.Painter());
        view.OnDraw(s);
    };
    const auto clickCell = [&](int row, int col) {
        const Rect& rc = view.GetLayout().m_rcCell[row][col];
        view.OnLButtonDown(0, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    };
    repaint();

    std::vector<int> expected; // the cues the rules call for, in order
    expected.reserve(1000);
    std::vector<ObjectCounts> objectsAtRecap;
    long residentAfterGame2 = 0;
    int expectedTotal = 0;
    for (int game = 1; game <= MAX_GAMES; ++game) {
        ASSERT_EQ(view.GetState(), STATE_INSTRUCTIONS);
        view.OnKeyDown(VK_SPACE, 1, 0);
        int score = 0;
        for (int round = 0; round < ROUNDS_PER_GAME; ++round) {
            ASSERT_EQ(view.GetState(), STATE_ROUND_SHOWN);
            expected.push_back(IDR_SOUND_ROUND);
            const GameFlow& f = view.GetFlow();
            const int showing = (game + round) % SHOWINGS_PER_ROUND; // ticks before the decision
            for (int t = 0; t < showing; ++t) {
                view.OnTimer(ID_TIMER_RESHOW);
            }
            if (round == 10) {
                repaint(); // a repaint in the middle of a round makes every font anew
            }
            switch ((game * 7 + round) % 3) {
            case 0: // hit
                score += f.GetPoints();
                expected.push_back(IDR_SOUND_RIGHT);
                clickCell(f.GetTargetRow(), f.GetTargetCol());
                break;
            case 1: { // miss: the first slot that is not the prime
                int q = 0;
                while (f.GetSlotRows()[q] == f.GetTargetRow() && f.GetSlotCols()[q] == f.GetTargetCol()) {
                    ++q;
                }
                expected.push_back(IDR_SOUND_WRONG);
                clickCell(f.GetSlotRows()[q], f.GetSlotCols()[q]);
                break;
            }
            default: // expire
                while (IsRoundState(view.GetState()) && view.GetFlow().GetRound() == round) {
                    view.OnTimer(ID_TIMER_RESHOW);
                }
            }
        }
        ASSERT_EQ(view.GetState(), STATE_RECAP);
        expectedTotal += score;
        const ScoreRecord& r = view.GetScoreRecord();
        EXPECT_EQ(r.m_aGameScore[game - 1], score) << game;
        EXPECT_EQ(r.m_aTotalScore[game - 1], expectedTotal) << game;
        repaint();
        objectsAtRecap.push_back(LiveObjects(census));
        if (game == 2) {
            residentAfterGame2 = ResidentBytes();
        }
        view.OnKeyDown(VK_SPACE, 1, 0);
    }
    // The 21st game is refused with its cue.
    expected.push_back(IDR_SOUND_WRONG);
    EXPECT_EQ(view.GetState(), STATE_RECAP);

    for (const ObjectCounts& c : objectsAtRecap) {
        EXPECT_EQ(c, objectsAtRecap.front());
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer freed memory is held in quarantine, so only a plain build measures this.
    EXPECT_LE(ResidentBytes() - residentAfterGame2, 1L << 20);
#else
    (void)residentAfterGame2;
#endif
    std::vector<CapturingPlayer::Cue> expectedCues;
    for (const int id : expected) {
        expectedCues.push_back({id, true});
    }
    EXPECT_EQ(sound.played, expectedCues);
    EXPECT_EQ(shell.ExitCount(), 0);
}

} // namespace
} // namespace quorby
