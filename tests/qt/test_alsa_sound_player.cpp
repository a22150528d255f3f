// Real playback through alsa-lib. A test-local ALSA configuration replaces the system's: its default
// device is the file plugin over the null device, which records exactly the bytes played, a hardware
// card that does not exist, or a file plugin whose FIFO stalls the device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/Resources/SoundResources.h"
#include "core/GameConstants.h"
#include "platform/WavImage.h"
#include "platform/qt/sound/AlsaLibrary.h"
#include "platform/qt/sound/AlsaSoundPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WaitFor.h"

namespace quorby {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// A stall test gives up on its cue soon.
constexpr std::chrono::milliseconds kShortMargin{100};
// The FIFO's buffer in the stall tests: a page, far less than a cue.
constexpr std::size_t kPipeBytes = 4096;
// What may still come out of a cue after its deadline: the one period the device was writing when it
// stalled, and what the file sink held back of it.
constexpr std::size_t kLateBytes = 4096;

// Waits for the condition, polling; generously, as the machine may be busy.
using testsupport::WaitFor;

class AlsaSoundPlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorby-alsa-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        setenv("HOME", m_dir.c_str(), 1);
        unsetenv("QUORBY_MUTE");
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Makes the default device a file sink that captures the raw bytes played into the file returned.
    fs::path UseFileSink(const std::string& name, const std::string& fileName = "") {
        const fs::path out = m_dir / (fileName.empty() ? name + ".raw" : fileName);
        UseConfig(name, "pcm.!default { type file slave.pcm { type null } file \"" + out.string() +
                            "\" format \"raw\" perm 0644 }\n");
        return out;
    }

    // Makes the default device a sound card that is not there, looked up as the system's configuration
    // does on a machine without audio (alsa-lib reports such a lookup on stderr unless told not to).
    void UseMissingDevice() {
        UseConfig("missing", "pcm.!default { type hw card { @func card_inum card 31 } }\n");
    }

    // Each configuration gets its own file, so alsa-lib sees a change and reads it again.
    void UseConfig(const std::string& name, const std::string& text) {
        const fs::path conf = m_dir / (name + ".conf");
        std::ofstream(conf) << text;
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    }

    static Bytes Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_dir;
};

TEST_F(AlsaSoundPlayerTest, EachCuePlaysExactlyItsDataBytes) {
    AlsaSoundPlayer player(FindSoundResource, SoundOutput::Device);
    for (const int id : {IDR_SOUND_WRONG, IDR_SOUND_ROUND, IDR_SOUND_RIGHT}) {
        const fs::path out = UseFileSink("cue" + std::to_string(id));
        player.PlaySoundResource(id);
        const WavImage wav = ParseWavImage(FindSoundResource(id));
        ASSERT_TRUE(wav.ok());
        EXPECT_EQ(Read(out), Bytes(wav.data.begin(), wav.data.end())) << id;
    }
}

bool AlsaLibMapped() {
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), {}).find("libasound.so") != std::string::npos;
}

// alsa-lib comes into memory with the first cue that goes to the device: a muted game never loads it.
// A library that is absent, or lacks a call, leaves every cue silent and says why.
TEST_F(AlsaSoundPlayerTest, LoadsAlsaLibOnlyWhenACueGoesToTheDevice) {
    ASSERT_FALSE(AlsaLibMapped()) << "the program links alsa-lib";
    AlsaSoundPlayer muted(FindSoundResource, SoundOutput::Muted);
    muted.PlaySoundResource(IDR_SOUND_ROUND);
    EXPECT_FALSE(AlsaLibMapped());
    AlsaSoundPlayer player(FindSoundResource, SoundOutput::Device);
    const fs::path out = UseFileSink("first");
    player.PlaySoundResource(IDR_SOUND_ROUND);
    EXPECT_TRUE(AlsaLibMapped());
    EXPECT_FALSE(Read(out).empty());

    const char* why = "";
    EXPECT_EQ(LoadAlsaLibrary("libasound.so.0.not-there", &why), nullptr);
    EXPECT_NE(std::string(why).find("not-there"), std::string::npos) << why;
    EXPECT_EQ(LoadAlsaLibrary("libc.so.6", &why), nullptr);
    EXPECT_EQ(std::string(why), "a call is missing from it");
}

TEST_F(AlsaSoundPlayerTest, PlaysStereoSixteenBitImages) {
    // 4 stereo 16-bit frames at 44100 Hz.
    const Bytes samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    Bytes image = {'R',  'I', 'F', 'F', 36 + 16, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                   ' ',  16,  0,   0,   0,       1, 0,   2,   0,   0x44, 0xAC, 0,   0,   0x10, 0xB1,
                   0x02, 0,   4,   0,   16,      0, 'd', 'a', 't', 'a',  16,   0,   0,   0};
    image.insert(image.end(), samples.begin(), samples.end());
    const fs::path out = UseFileSink("stereo");
    PlayWavImage(image);
    EXPECT_EQ(Read(out), samples);
}

// Without a device, for an unknown id, a malformed image or when muted, the call plays nothing, prints
// nothing and returns; with its diagnostics switched on, it says why.
TEST_F(AlsaSoundPlayerTest, PlaysNothingAndPrintsNothingWhenItCannotPlay) {
    const Bytes malformed = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto lookup = [&](int id) {
        return id == 7 ? std::span<const std::uint8_t>(malformed) : FindSoundResource(id);
    };
    struct Case {
        const char* name;
        bool device;
        SoundOutput output;
        int id;
        const char* diagnostic;
    };
    const Case cases[] = {
        {"no device", false, SoundOutput::Device, IDR_SOUND_ROUND, "cannot open the ALSA device \"default\""},
        {"unknown id", true, SoundOutput::Device, 103, "cue 103 not played: its sound image is missing"},
        {"malformed image", true, SoundOutput::Device, 7, "cue 7 not played: its sound image is missing"},
        {"muted", true, SoundOutput::Muted, IDR_SOUND_ROUND, "sound is off (QUORBY_MUTE)"},
    };
    for (const Case& c : cases) {
        const fs::path out = m_dir / "nothing.raw";
        if (c.device) {
            ASSERT_EQ(UseFileSink("nothing"), out);
        } else {
            UseMissingDevice();
        }
        AlsaSoundPlayer player(lookup, c.output);
        {
            const testsupport::LogCapture silent;
            testing::internal::CaptureStderr();
            player.PlaySoundResource(c.id);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
            EXPECT_EQ(silent.Lines(), QStringList()) << c.name;
        }
        // The file sink creates its file when the device is opened: no file, no playback attempted.
        EXPECT_FALSE(fs::exists(out)) << c.name;
        const testsupport::LogCapture told("quorby.sound=true");
        player.PlaySoundResource(c.id);
        const QStringList lines = told.Of("quorby.sound");
        ASSERT_EQ(lines.size(), 1) << c.name << ": " << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines[0].contains(c.diagnostic)) << lines[0].toStdString();
    }
}

// A device that stops taking data: the file sink writes into a FIFO that nobody opens (the device's
// set-up blocks) or whose reader never reads (a write blocks once its small buffer is full). The cue
// is given up on, and the cues after it play nothing while it is stuck. Once the FIFO is read, or its
// reader goes away (a write then fails, and must not end the program with SIGPIPE), the stuck cue comes
// out without playing the rest of itself late, and the player plays again.
TEST_F(AlsaSoundPlayerTest, AStalledDeviceIsGivenUpOnAndPlaysAgainOnceItMoves) {
    struct Case {
        const char* name;
        bool readerAtStart; // a reader holds the FIFO open from the start and reads nothing
        bool readerLeaves;  // the stall ends with the reader going away, not with reading
    };
    const Case cases[] = {
        {"nobody opens the FIFO", false, false},
        {"a reader that never reads", true, false},
        {"a reader that goes away", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stem = "stall" + std::to_string(++n);
        const fs::path fifo = m_dir / (stem + ".fifo");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        int reader = -1;
        if (c.readerAtStart) {
            reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
            ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, static_cast<int>(kPipeBytes)), 0); // a cue no longer fits
        }
        AlsaSoundPlayer player(FindSoundResource, SoundOutput::Device);
        player.SetStallMargin(kShortMargin);
        UseFileSink(stem, fifo.filename().string());
        const testsupport::LogCapture told("quorby.sound=true");
        player.PlaySoundResource(IDR_SOUND_ROUND);
        EXPECT_TRUE(player.Stalled()) << "the cue was given up on and is still stuck";
        player.PlaySoundResource(IDR_SOUND_WRONG);
        const QStringList lines = told.Of("quorby.sound");
        ASSERT_GE(lines.size(), 2) << lines.join(" | ").toStdString();
        EXPECT_TRUE(lines[0].contains("cue 102 given up on")) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].contains("cue 101 not played: a cue given up on still holds the device"))
            << lines[1].toStdString();

        const fs::path sink = UseFileSink(stem + "after");
        player.PlaySoundResource(IDR_SOUND_RIGHT);
        EXPECT_FALSE(fs::exists(sink)) << "nothing new plays while a cue is stuck";

        if (reader < 0) {
            reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(reader, 0);
        }
        if (c.readerLeaves) {
            close(reader);
            reader = -1;
        }
        std::vector<char> buffer(65536);
        std::size_t drained = 0; // what the stuck cue wrote, before its deadline and after
        EXPECT_TRUE(WaitFor([&] {
            for (ssize_t n; reader >= 0 && (n = read(reader, buffer.data(), buffer.size())) > 0;) {
                drained += static_cast<std::size_t>(n);
            }
            return !player.Stalled();
        })) << "the stuck cue came out";
        if (reader >= 0) {
            close(reader);
        }
        const std::size_t cueBytes = ParseWavImage(FindSoundResource(IDR_SOUND_ROUND)).data.size();
        EXPECT_LE(drained, c.readerAtStart ? kPipeBytes + kLateBytes : 0)
            << "the rest of the " << cueBytes << " bytes never plays late";

        player.SetStallMargin(DEFAULT_STALL_MARGIN); // a working device is never cut short
        player.PlaySoundResource(IDR_SOUND_RIGHT);
        const WavImage wav = ParseWavImage(FindSoundResource(IDR_SOUND_RIGHT));
        EXPECT_EQ(Read(sink), Bytes(wav.data.begin(), wav.data.end())) << "the device plays again";
    }
}

} // namespace
} // namespace quorby
