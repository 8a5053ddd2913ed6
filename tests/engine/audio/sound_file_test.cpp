// Header reading for silent mode: lengths from WAV and Ogg files without decoding them.

#include "engine/audio/sound_file.h"

#include <gtest/gtest.h>

#include "test_wav.h"

namespace {

using audiotest::Bytes;
using audiotest::Put;
using audiotest::Put16;
using audiotest::Put32;
using audiotest::Put64;
using eng::ReadSoundFileInfo;
using eng::SoundFileInfo;

// One Ogg page holding `packet` (under 255 bytes per segment run; enough here).
void PutPage(Bytes& b, uint64_t granule, uint32_t seq, const Bytes& packet) {
    // A page is a 27-byte header, the lacing table, then the packet.
    Put(b, "OggS");
    b.push_back(0);
    // Flag 2 marks the first page of a stream, so only the page with sequence number 0 carries it.
    b.push_back(seq == 0 ? 2 : 0);
    Put64(b, granule);
    Put32(b, 0x1D1E);
    Put32(b, seq);
    Put32(b, 0);  // checksum: not checked when only reading the length
    // Lacing stores the packet length as a run of 255s closed by a smaller byte: 1000 bytes become
    // 255, 255, 255, 235. An exact multiple of 255 still needs a closing 0. The segment count is
    // one byte, so a packet here can be at most 65024 bytes.
    size_t left = packet.size();
    Bytes lacing;
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<uint8_t>(left));
    b.push_back(static_cast<uint8_t>(lacing.size()));
    b.insert(b.end(), lacing.begin(), lacing.end());
    b.insert(b.end(), packet.begin(), packet.end());
}

// Builds the 30-byte Vorbis identification packet. Channels sit at byte 11 and the rate at byte
// 12, after the signature and a 32-bit version.
Bytes VorbisHead(int channels, uint32_t rate) {
    Bytes p = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(p, 0);
    p.push_back(static_cast<uint8_t>(channels));
    Put32(p, rate);
    Put32(p, 0);
    Put32(p, 96000);
    Put32(p, 0);
    p.push_back(0xB8);
    p.push_back(1);
    return p;
}

// Builds the 19-byte Opus head. The rate it stores describes the source material; it is not the
// unit the granules count in.
Bytes OpusHead(int channels, uint16_t preSkip, uint32_t inputRate) {
    Bytes p;
    Put(p, "OpusHead");
    p.push_back(1);
    p.push_back(static_cast<uint8_t>(channels));
    Put16(p, preSkip);
    Put32(p, inputRate);
    Put16(p, 0);
    p.push_back(0);
    return p;
}

// A stream with its head, `middlePages` filler pages and a last page at `lastGranule`;
// `unfinishedTail` adds a final page whose packet carries on (granule -1).
Bytes OggFile(const Bytes& head, int middlePages, uint64_t lastGranule, bool unfinishedTail) {
    Bytes b;
    PutPage(b, 0, 0, head);
    Bytes filler(1000, 0x55);
    uint32_t seq = 1;
    // Middle granules climb in steps of 1000 and stay below each case's last granule, so taking
    // the length from one of these pages gives a wrong duration.
    for (int i = 0; i < middlePages; ++i)
        PutPage(b, 1000u * static_cast<uint64_t>(i + 1), seq++, filler);
    PutPage(b, lastGranule, seq++, filler);
    if (unfinishedTail) PutPage(b, ~uint64_t{0}, seq, filler);
    return b;
}

// For Opus, `rate` is the input rate in the head, so `seconds` can't be derived from it.
struct OggCase {
    const char* label;
    Bytes file;
    SoundFileInfo::Kind kind;
    int rate;
    int channels;
    double seconds;
};

// Each length is the last granule over the codec's clock: 441000 / 22050 is 20 s. For Opus the
// pre-skip comes off first, (96312 - 312) / 48000 = 2 s, while the reported rate stays 44100. In
// the unfinished case the final page has no position, so the length comes from the page before it,
// 11025 / 22050 = 0.5 s.
TEST(SoundFileInfo, OggLengthComesFromTheLastPositionedPage) {
    const OggCase cases[] = {
        {"vorbis", OggFile(VorbisHead(2, 44100), 3, 3 * 44100, false),
         SoundFileInfo::Kind::OggVorbis, 44100, 2, 3.0},
        // Longer than the tail window the reader looks at, so only the end is read.
        {"long vorbis", OggFile(VorbisHead(1, 22050), 200, 20 * 22050, false),
         SoundFileInfo::Kind::OggVorbis, 22050, 1, 20.0},
        {"unfinished last page", OggFile(VorbisHead(1, 22050), 2, 11025, true),
         SoundFileInfo::Kind::OggVorbis, 22050, 1, 0.5},
        // Opus counts at 48 kHz whatever the input rate, after its pre-skip.
        {"opus", OggFile(OpusHead(2, 312, 44100), 2, 2 * 48000 + 312, false),
         SoundFileInfo::Kind::OggOpus, 44100, 2, 2.0},
    };
    audiotest::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        const auto info = ReadSoundFileInfo(dir.Write("t.ogg", c.file), &error);
        // Must be an ASSERT, as the checks below dereference `info`.
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->kind, c.kind);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_NEAR(info->duration, c.seconds, 1e-9);
    }
}

TEST(SoundFileInfo, WavLengthFromDataOrFrameCount) {
    Bytes streamed = audiotest::MakeWav({.frames = 22050});
    for (int i = 40; i < 44; ++i)
        streamed[static_cast<size_t>(i)] = 0xFF;  // size unknown when written
    Bytes truncated = audiotest::MakeWav({.frames = 22050});
    // The header is left as it was, so it still promises the full length; 11025 two-byte frames
    // remain, which is 0.5 s.
    truncated.resize(44 + 11025 * 2);  // cut off halfway: play what is there

    // IMA ADPCM: blocks of compressed nibbles, length only from the "fact" chunk.
    Bytes adpcm;
    Put(adpcm, "RIFF");
    // The RIFF size is left at 0, so the reader has to get by without it.
    Put32(adpcm, 0);
    Put(adpcm, "WAVE");
    Put(adpcm, "fmt ");
    Put32(adpcm, 20);
    Put16(adpcm, 0x11);
    Put16(adpcm, 1);
    Put32(adpcm, 22050);
    Put32(adpcm, 11100);
    Put16(adpcm, 512);
    Put16(adpcm, 4);
    Put16(adpcm, 2);
    // Frames per 512-byte mono block: the 4-byte block header holds one sample and the other 508
    // bytes hold two each, 1 + 1016 = 1017.
    Put16(adpcm, 1017);
    Put(adpcm, "fact");
    Put32(adpcm, 4);
    Put32(adpcm, 1017 * 10);
    Put(adpcm, "data");
    // Ten blocks, matching the fact count. Dividing by the byte rate instead, 5120 / 11100, misses
    // 10170 / 22050 by about 0.00004 s, far outside the tolerance below.
    Put32(adpcm, 5120);
    adpcm.resize(adpcm.size() + 5120, 0);

    const std::pair<Bytes, double> cases[] = {
        {streamed, 1.0}, {truncated, 0.5}, {adpcm, 10170.0 / 22050}};
    audiotest::TempDir dir;
    for (const auto& [bytes, seconds] : cases) {
        std::string error;
        const auto info = ReadSoundFileInfo(dir.Write("t.wav", bytes), &error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->kind, SoundFileInfo::Kind::Wav);
        EXPECT_NEAR(info->duration, seconds, 1e-9);
    }
}

TEST(SoundFileInfo, RejectsWhatItCannotMeasure) {
    Bytes dataFirst;
    Put(dataFirst, "RIFF");
    Put32(dataFirst, 0);
    Put(dataFirst, "WAVE");
    Put(dataFirst, "data");
    Put32(dataFirst, 4);
    Put32(dataFirst, 0);
    Bytes compressedNoFact = audiotest::MakeWav({});
    // Byte 20 is the low byte of the format tag. Calling the data compressed without adding a
    // "fact" chunk leaves no frame count to read.
    compressedNoFact[20] = 0x11;
    Bytes theora;
    PutPage(theora, 0, 0, {0x80, 't', 'h', 'e', 'o', 'r', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes noPosition;
    // The head is valid, so the codec is recognised, but the only page has granule -1 and nothing
    // gives a length.
    PutPage(noPosition, ~uint64_t{0}, 0, VorbisHead(1, 22050));

    const std::pair<const char*, Bytes> cases[] = {
        {"data before format", dataFirst},
        {"compressed without frame count", compressedNoFact},
        {"ogg of another codec", theora},
        {"ogg without positions", noPosition},
        {"too short", audiotest::Text("RIFF")},
        {"other format", audiotest::Text("ID3\x04 pretending to be something else entirely")},
    };
    audiotest::TempDir dir;
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        std::string error;
        // The result isn't dereferenced, so EXPECT is enough and the remaining cases still run
        // after a failure.
        EXPECT_FALSE(ReadSoundFileInfo(dir.Write("t.bin", bytes), &error));
        EXPECT_FALSE(error.empty());
    }
    // Kept out of the table because no file is written here and the wording of the error is
    // checked too.
    std::string error;
    EXPECT_FALSE(ReadSoundFileInfo(dir.Path("nothing.wav"), &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
