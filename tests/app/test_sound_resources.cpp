// The built-in cues: each is found by its id, parses as the PCM format it must have, and has the data and
// image sizes the game's resources have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/Resources/SoundResources.h"
#include "core/GameConstants.h"
#include "platform/WavImage.h"

namespace quorby {
namespace {

struct CueFacts {
    int id;
    std::uint16_t bitsPerSample;
    std::size_t dataSize;
    std::size_t imageSize;
};

TEST(SoundResources, EachCueHasItsFormatAndSizes) {
    const CueFacts cues[] = {
        {IDR_SOUND_WRONG, 16, 11026, 13126},
        {IDR_SOUND_ROUND, 8, 15606, 15664},
        {IDR_SOUND_RIGHT, 8, 13504, 13626},
    };
    for (const CueFacts& cue : cues) {
        const std::span<const std::uint8_t> image = FindSoundResource(cue.id);
        ASSERT_EQ(image.size(), cue.imageSize) << cue.id;
        const WavImage wav = ParseWavImage(image);
        ASSERT_TRUE(wav.ok()) << cue.id;
        EXPECT_EQ(wav.format.channels, 1) << cue.id;
        EXPECT_EQ(wav.format.sampleRate, 22050u) << cue.id;
        EXPECT_EQ(wav.format.bitsPerSample, cue.bitsPerSample) << cue.id;
        EXPECT_EQ(wav.data.size(), cue.dataSize) << cue.id;
        // The RIFF size field covers the whole image, trailing chunk included.
        const std::uint32_t riffSize = image[4] | (image[5] << 8) | (image[6] << 16) | (image[7] << 24);
        EXPECT_EQ(riffSize, cue.imageSize - 8) << cue.id;
    }
}

// A cue starts and ends at the silent level, so playing it neither clicks at the start nor at the end.
TEST(SoundResources, CuesStartAndEndSilentAndAreNotEmpty) {
    for (const int id : {IDR_SOUND_WRONG, IDR_SOUND_ROUND, IDR_SOUND_RIGHT}) {
        const WavImage wav = ParseWavImage(FindSoundResource(id));
        ASSERT_TRUE(wav.ok());
        const bool eightBit = wav.format.bitsPerSample == 8;
        auto sample = [&](std::size_t frame) {
            return eightBit ? wav.data[frame] - 128
                            : static_cast<std::int16_t>(wav.data[2 * frame] | (wav.data[2 * frame + 1] << 8));
        };
        const std::size_t frames = wav.data.size() / wav.format.blockAlign;
        EXPECT_EQ(sample(0), 0) << id;
        EXPECT_EQ(sample(frames - 1), 0) << id;
        int loudest = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            loudest = std::max(loudest, std::abs(sample(f)));
        }
        EXPECT_GT(loudest, eightBit ? 64 : 16000) << id;
    }
}

TEST(SoundResources, AnUnknownIdHasNoImage) {
    for (const int id : {0, 100, 103, 105, 128, -1}) {
        EXPECT_TRUE(FindSoundResource(id).empty()) << id;
    }
}

} // namespace
} // namespace quorby
