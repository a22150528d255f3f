// The WAVE image parser over well-formed images and a table of malformed ones.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WavImage.h"

namespace quorby {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, as RIFF files store numbers: 22050, which is 0x5622, becomes 0x22
// 0x56. Bits above the sixteenth are dropped.
void PutU16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, which together with PutU16 gives four bytes in little-endian order.
void PutU32(Bytes& b, std::uint32_t v) {
    PutU16(b, v & 0xFFFFu);
    PutU16(b, v >> 16);
}

// Copies exactly four characters without the terminator, so an id must have at least four; shorter
// names carry a space, as in "fmt ".
void PutId(Bytes& b, const char* id) {
    b.insert(b.end(), id, id + 4);
}

// A chunk with its id, size field and body; the pad byte is added for odd bodies unless told not to.
void PutChunk(Bytes& b, const char* id, const Bytes& body, bool pad = true) {
    PutId(b, id);
    // The size field counts the body alone. The pad byte is not included, so a reader has to add
    // it when it steps to the next chunk.
    PutU32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (pad && body.size() % 2 == 1) {
        b.push_back(0);
    }
}

// The defaults describe valid 8-bit mono PCM, where the byte rate is the rate times the block
// alignment. Fields are wider than some of their places in the file, which PutU16 narrows.
struct Fmt {
    std::uint32_t tag = 1, channels = 1, rate = 22050, byteRate = 22050, blockAlign = 1, bits = 8;
};

// Gives the 16 bytes of a PCM format body in file order: 2 + 2 + 4 + 4 + 2 + 2.
Bytes FmtBody(const Fmt& f) {
    Bytes b;
    PutU16(b, f.tag);
    PutU16(b, f.channels);
    PutU32(b, f.rate);
    PutU32(b, f.byteRate);
    PutU16(b, f.blockAlign);
    PutU16(b, f.bits);
    return b;
}

// Wraps chunks in the RIFF header with a correct size field.
// Sized once and filled in place: growing a 12-byte vector by insert trips a false array-bounds warning
// of GCC 12 at -O3.
Bytes Riff(const Bytes& chunks) {
    constexpr std::uint8_t kHeader[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    Bytes b(sizeof kHeader + chunks.size());
    std::copy(std::begin(kHeader), std::end(kHeader), b.begin());
    // The field counts everything after itself, so the four bytes of "WAVE" are added but the id
    // and the field are not. Forty bytes of chunks give a size of 44 in an image of 52 bytes.
    const auto size = static_cast<std::uint32_t>(chunks.size() + 4);
    for (int i = 0; i < 4; ++i) {
        b[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    std::copy(chunks.begin(), chunks.end(), b.begin() + sizeof kHeader);
    return b;
}

// Neighbouring bytes differ, as in 1, 8, 15, so data taken from a shifted position does not
// compare equal.
Bytes Samples(std::size_t n) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return b;
}

// With this layout the samples begin at offset 44: 12 bytes of RIFF header, 8 + 16 for the format
// chunk and 8 for the data chunk's header.
Bytes Simple(const Fmt& f, const Bytes& data) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody(f));
    PutChunk(chunks, "data", data);
    return Riff(chunks);
}

TEST(WavImage, AcceptsMonoAndStereoAt8And16Bits) {
    const Fmt formats[] = {
        {1, 1, 22050, 22050, 1, 8},
        {1, 1, 22050, 44100, 2, 16},
        {1, 2, 44100, 88200, 2, 8},
        {1, 2, 48000, 192000, 4, 16},
    };
    for (const Fmt& f : formats) {
        // Five whole frames for each format, since data that ends inside a frame is refused.
        const Bytes data = Samples(f.blockAlign * 5);
        const Bytes image = Simple(f, data);
        // The image needs a name of its own: the parsed data points into it, and a temporary would
        // be gone before the checks.
        const WavImage wav = ParseWavImage(image);
        ASSERT_TRUE(wav.ok()) << f.channels << " channels, " << f.bits << " bits";
        EXPECT_EQ(wav.format.channels, f.channels);
        EXPECT_EQ(wav.format.sampleRate, f.rate);
        EXPECT_EQ(wav.format.bitsPerSample, f.bits);
        EXPECT_EQ(wav.format.blockAlign, f.blockAlign);
        EXPECT_EQ(wav.format.byteRate, f.byteRate);
        // The data is a view into the image itself, not a copy.
        EXPECT_EQ(wav.data.data(), image.data() + 44);
        EXPECT_EQ(Bytes(wav.data.begin(), wav.data.end()), data);
    }
}

TEST(WavImage, SkipsOtherChunksAndHonoursOddPadding) {
    Bytes chunks;
    PutChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O', 'x'}); // odd: a pad byte follows
    PutChunk(chunks, "fmt ", FmtBody({}));
    PutChunk(chunks, "fact", Bytes{1, 2, 3});
    PutChunk(chunks, "data", Samples(9)); // odd data of 8-bit mono
    PutChunk(chunks, "note", Bytes{'e', 'n', 'd'});
    const Bytes image = Riff(chunks);
    const WavImage wav = ParseWavImage(image);
    ASSERT_TRUE(wav.ok());
    // Nine bytes, not ten: the pad byte after the data is skipped but does not belong to the
    // samples.
    EXPECT_EQ(Bytes(wav.data.begin(), wav.data.end()), Samples(9));
}

TEST(WavImage, ToleratesAMissingPadByteAfterTheLastChunkAndIgnoresBytesPastTheRiffBody) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody({}));
    // The RIFF body ends right after the third sample, with a size field of 4 + 24 + 11 = 39.
    PutChunk(chunks, "data", Samples(3), /*pad=*/false);
    Bytes image = Riff(chunks);
    // It lands exactly where the pad byte would have been, while the size field still says 39.
    image.push_back(0xEE); // trailing garbage outside the RIFF size
    const WavImage wav = ParseWavImage(image);
    ASSERT_TRUE(wav.ok());
    EXPECT_EQ(wav.data.size(), 3u);
}

TEST(WavImage, AcceptsAnEmptyDataChunk) {
    // A data chunk of size zero counts as present, unlike an image without one, which fails with
    // NoData.
    const Bytes image = Simple({}, {});
    const WavImage wav = ParseWavImage(image);
    ASSERT_TRUE(wav.ok());
    EXPECT_TRUE(wav.data.empty());
}

struct Malformed {
    std::string name;
    Bytes image;
    WavError error;
};

// Works on its own copy, so one good image serves many cases. The caller must leave four bytes
// from the given offset on.
Bytes WithU32At(Bytes b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    return b;
}

std::vector<Malformed> MalformedImages() {
    // 52 bytes long with a RIFF size of 44. Most cases below spoil a single thing, so that only
    // the named reason can apply.
    const Bytes good = Simple({}, Samples(8));
    std::vector<Malformed> cases;
    cases.push_back({"empty", {}, WavError::NotRiffWave});
    // One byte short of the 12-byte header.
    cases.push_back({"truncated header", Bytes(good.begin(), good.begin() + 11), WavError::NotRiffWave});
    Bytes notWave = good;
    notWave[8] = 'A';
    cases.push_back({"not WAVE", notWave, WavError::NotRiffWave});
    // The size field becomes 52, although only 44 bytes follow it.
    cases.push_back({"riff size past the end", WithU32At(good, 4, static_cast<std::uint32_t>(good.size())),
                     WavError::NotRiffWave});
    // Adding the 8 bytes before the body wraps to 0 in 32 bits, so a bounds check done in that
    // width would let it through.
    cases.push_back({"riff size near UINT32_MAX", WithU32At(good, 4, 0xFFFFFFF8u), WavError::NotRiffWave});
    cases.push_back(
        {"truncated chunk header", Riff(Bytes{'f', 'm', 't', ' ', 16, 0}), WavError::ChunkOutOfBounds});
    // The fmt chunk's size field sits at offset 16, the data chunk's at offset 40.
    cases.push_back({"fmt size past the end", WithU32At(good, 16, 100), WavError::ChunkOutOfBounds});
    // One byte more than the 8 that are left.
    cases.push_back({"data size past the end", WithU32At(good, 40, 9), WavError::ChunkOutOfBounds});
    // An odd size: rounding it up for the pad byte would wrap to 0 in 32 bits.
    cases.push_back(
        {"data size near UINT32_MAX", WithU32At(good, 40, 0xFFFFFFFFu), WavError::ChunkOutOfBounds});
    // The first chunk's size field is at offset 16 here too. Stepping over its 8-byte header as
    // well would wrap to 6 in 32 bits and send the walk to a wrong place instead of past the end.
    cases.push_back({"skipped chunk size near UINT32_MAX",
                     WithU32At(Riff([] {
                                   Bytes c;
                                   PutChunk(c, "JUNK", Bytes{0, 0});
                                   PutChunk(c, "fmt ", FmtBody({}));
                                   PutChunk(c, "data", Samples(2));
                                   return c;
                               }()),
                               16, 0xFFFFFFFEu),
                     WavError::ChunkOutOfBounds});
    Bytes dataFirst;
    PutChunk(dataFirst, "data", Samples(4));
    PutChunk(dataFirst, "fmt ", FmtBody({}));
    cases.push_back({"data before fmt", Riff(dataFirst), WavError::DataBeforeFormat});
    Bytes noData;
    PutChunk(noData, "fmt ", FmtBody({}));
    PutChunk(noData, "LIST", Bytes{'I', 'N', 'F', 'O'});
    cases.push_back({"no data chunk", Riff(noData), WavError::NoData});
    Bytes shortFmt;
    // Two bytes short of the 16 that the format needs.
    PutChunk(shortFmt, "fmt ", Bytes(14, 1));
    PutChunk(shortFmt, "data", Samples(2));
    cases.push_back({"fmt too short", Riff(shortFmt), WavError::FormatTooShort});
    // The rates and alignment agree with each other. The tag has to be judged before the 32 bits,
    // which would otherwise give a different reason.
    cases.push_back({"non-PCM (float)", Simple({3, 1, 22050, 88200, 4, 32}, Samples(8)), WavError::NotPcm});
    cases.push_back({"3 channels", Simple({1, 3, 22050, 66150, 3, 8}, Samples(9)), WavError::BadChannels});
    cases.push_back({"0 channels", Simple({1, 0, 22050, 0, 0, 8}, Samples(8)), WavError::BadChannels});
    cases.push_back({"24 bits", Simple({1, 1, 22050, 66150, 3, 24}, Samples(9)), WavError::BadBitsPerSample});
    cases.push_back({"rate 0", Simple({1, 1, 0, 0, 1, 8}, Samples(8)), WavError::BadSampleRate});
    // The byte rate fits the wrong alignment of 2, which leaves the alignment as the only fault;
    // one channel of 8 bits needs 1.
    cases.push_back(
        {"bad block align", Simple({1, 1, 22050, 44100, 2, 8}, Samples(8)), WavError::BadBlockAlign});
    cases.push_back({"bad byte rate", Simple({1, 1, 22050, 22051, 1, 8}, Samples(8)), WavError::BadByteRate});
    // The true product is 0x80000000 * 4, or 2 to the power of 33. Cut to 32 bits it is 0 and
    // would match the stored value, so the product must be formed in a wider type.
    cases.push_back({"byte rate that wraps in 32 bits", Simple({1, 2, 0x80000000u, 0, 4, 16}, Samples(8)),
                     WavError::BadByteRate});
    // Ten bytes are two frames of 4 and half of a third.
    cases.push_back(
        {"data not whole frames", Simple({1, 2, 22050, 88200, 4, 16}, Samples(10)), WavError::PartialFrame});
    // A writer that forgot the pad byte: the walk, honouring padding, lands inside the next chunk header.
    Bytes unpadded;
    // The body ends at offset 21, where the format chunk begins, but the walk goes on at 22. It
    // reads "mt " and the 16 as an id, then the bytes 0, 0, 0, 1 as a size of 16777216.
    PutChunk(unpadded, "JUNK", Bytes{1}, /*pad=*/false);
    PutChunk(unpadded, "fmt ", FmtBody({}));
    PutChunk(unpadded, "data", Samples(2));
    cases.push_back({"odd chunk without its pad byte", Riff(unpadded), WavError::ChunkOutOfBounds});
    return cases;
}

TEST(WavImage, RefusesMalformedImagesForTheirReason) {
    for (const Malformed& m : MalformedImages()) {
        const WavImage wav = ParseWavImage(m.image);
        EXPECT_EQ(wav.error, m.error) << m.name;
        // A refused image must not hand out any part of its data.
        EXPECT_TRUE(wav.data.empty()) << m.name;
    }
}

// Every prefix of a good image is refused without reading past it (the sanitizer build checks the reads).
TEST(WavImage, RefusesEveryTruncationOfAGoodImage) {
    Bytes chunks;
    PutChunk(chunks, "fmt ", FmtBody({1, 2, 22050, 88200, 4, 16}));
    PutChunk(chunks, "data", Samples(16));
    const Bytes good = Riff(chunks);
    // Runs from 0 to 59 bytes; the complete image of 60 is left out because it is valid. The size
    // field still promises the full length in each prefix that contains it.
    for (std::size_t n = 0; n < good.size(); ++n) {
        // Each prefix is a vector of its own, so the bytes cut off do not lie behind it for a
        // stray read to find.
        const Bytes prefix(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ParseWavImage(prefix).ok()) << "prefix of " << n << " bytes";
    }
}

} // namespace
} // namespace quorby
