// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dv_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fixtures/temp_dir.h"
#include "tests/preview/ffmpeg_clips.h"

namespace {

BITMAPINFOHEADER DvsdFormat(int width, int height, uint32_t frameBytes)
{
    BITMAPINFOHEADER in;
    in.biWidth = width;
    in.biHeight = height;
    in.biPlanes = 1;
    in.biBitCount = 24;
    in.biCompression = kFourCCDvsd;
    in.biSizeImage = frameBytes;
    return in;
}

BITMAPINFOHEADER RgbFormat(int width, int height)
{
    BITMAPINFOHEADER out = DvsdFormat(width, height, 0);
    out.biCompression = BI_RGB;
    out.biSizeImage = static_cast<uint32_t>(width * (height < 0 ? -height : height) * 3);
    return out;
}

// Clears both marks of a 625-line frame: the header block's DSF bit and the
// 50-field bit of the VAUX source pack. The decoder takes either as enough.
void SayFiveHundredTwentyFiveLines(std::span<uint8_t> frame)
{
    frame[3] &= 0x7F;
    frame[451] &= ~0x20;
}

std::unique_ptr<DvDecoder> OpenDvsd()
{
    return DvDecoder::Open(kFourCCVideoCodec, kFourCCDvsd, ICMODE_DECOMPRESS);
}

// Largest difference of one colour channel between our DIB (BGR, either row
// order) and ffmpeg's top-down rgb24 picture of the same frame.
int LargestChannelDifference(const std::vector<uint8_t>& dib, bool bottomUp,
                             const std::vector<uint8_t>& rgb24, int width, int height)
{
    int largest = 0;
    const size_t stride = static_cast<size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        const size_t dibRow = static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
        const size_t rgbRow = static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int ours = dib[dibRow + x * 3 + (2 - c)];
                const int theirs = rgb24[rgbRow + x * 3 + c];
                largest = std::max(largest, std::abs(ours - theirs));
            }
        }
    }
    return largest;
}

// swscale's 4:1:1 to BGR path rounds a few values differently from its
// 4:1:1 to RGB path, which the command uses; 4:2:0 agrees exactly.
constexpr int kColourTolerance = 3;

struct DvSystem {
    const char* name;
    fixtures::DvSystem system;
    int width;
    int height;
    uint32_t frameBytes;
    std::vector<std::string> encodeOptions;
};

const DvSystem kSystems[] = {
    {"PalFourTwoZero", fixtures::DvSystem::Pal, 720, 576, 144000, {}},
    {"PalFourOneOne",
     fixtures::DvSystem::Pal,
     720,
     576,
     144000,
     {"-c:v", "dvvideo", "-pix_fmt", "yuv411p"}},
    {"NtscFourOneOne", fixtures::DvSystem::Ntsc, 720, 480, 120000, {}},
};

class DvDecoderSystems : public testing::TestWithParam<DvSystem> {};

// Three frames of ffmpeg's moving test pattern, decoded by us in both row
// orders and by the ffmpeg command, must show the same picture.
TEST_P(DvDecoderSystems, DecodesLikeTheFfmpegCommand)
{
    const DvSystem& system = GetParam();
    fixtures::TempDir folder;
    RawDvRecipe recipe;
    recipe.system = system.system;
    recipe.encodeOptions = system.encodeOptions;
    const auto raw = MakeRawDv(folder.file("clip.dv"), recipe);
    ASSERT_TRUE(raw);
    ASSERT_EQ(raw->size(), 3 * system.frameBytes);
    const auto reference = DecodeWithFfmpeg(folder.file("clip.dv"), system.width, system.height);
    ASSERT_EQ(reference.size(), 3u);

    auto decoder = OpenDvsd();
    ASSERT_TRUE(decoder);
    for (const bool bottomUp : {true, false}) {
        const auto in = DvsdFormat(system.width, system.height, system.frameBytes);
        const auto out = RgbFormat(system.width, bottomUp ? system.height : -system.height);
        ASSERT_TRUE(decoder->QueryDecompress(in, out));
        for (size_t n = 0; n < reference.size(); ++n) {
            // A buffer of exactly one frame: reading past it is an error.
            const std::vector<uint8_t> frame(raw->begin() + n * system.frameBytes,
                                             raw->begin() + (n + 1) * system.frameBytes);
            std::vector<uint8_t> image(out.biSizeImage);
            ASSERT_TRUE(decoder->Decompress(in, frame, out, image)) << "frame " << n;
            EXPECT_LE(LargestChannelDifference(image, bottomUp, reference[n], system.width,
                                               system.height),
                      kColourTolerance)
                << "frame " << n << (bottomUp ? " bottom-up" : " top-down");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, DvDecoderSystems, testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DvDecoderOpen, OnlyDvsdDecompressorsOpen)
{
    struct Case {
        const char* name;
        uint32_t type;
        uint32_t handler;
        int mode;
        bool opens;
    } const cases[] = {
        {"dvsd decompressor", kFourCCVideoCodec, kFourCCDvsd, ICMODE_DECOMPRESS, true},
        {"other handler", kFourCCVideoCodec, MakeFourCC('m', 'j', 'p', 'g'), ICMODE_DECOMPRESS,
         false},
        {"other codec type", MakeFourCC('a', 'u', 'd', 'c'), kFourCCDvsd, ICMODE_DECOMPRESS, false},
        {"compressor mode", kFourCCVideoCodec, kFourCCDvsd, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DvDecoder::Open(c.type, c.handler, c.mode) != nullptr, c.opens) << c.name;
    }
}

TEST(DvDecoderQuery, AcceptsOnlyDvFramesIntoSameSizeRgb24)
{
    const auto pal = DvsdFormat(720, 576, 144000);
    auto wrongCompression = pal;
    wrongCompression.biCompression = MakeFourCC('d', 'v', 'h', 'd');
    auto thirtyTwoBits = RgbFormat(720, 576);
    thirtyTwoBits.biBitCount = 32;
    auto outputCompressed = RgbFormat(720, 576);
    outputCompressed.biCompression = kFourCCDvsd;
    auto outputTooSmall = RgbFormat(720, 576);
    outputTooSmall.biSizeImage -= 1;

    struct Case {
        const char* name;
        BITMAPINFOHEADER in;
        BITMAPINFOHEADER out;
        bool accepted;
    } const cases[] = {
        {"PAL bottom-up", pal, RgbFormat(720, 576), true},
        {"PAL top-down", pal, RgbFormat(720, -576), true},
        {"NTSC", DvsdFormat(720, 480, 120000), RgbFormat(720, 480), true},
        {"PAL size with NTSC frame bytes", DvsdFormat(720, 576, 120000), RgbFormat(720, 576),
         false},
        {"DV50 frame bytes", DvsdFormat(720, 576, 288000), RgbFormat(720, 576), false},
        {"not a DV size", DvsdFormat(640, 480, 144000), RgbFormat(640, 480), false},
        {"other compression", wrongCompression, RgbFormat(720, 576), false},
        {"32-bit output", pal, thirtyTwoBits, false},
        {"compressed output", pal, outputCompressed, false},
        {"output of another height", pal, RgbFormat(720, 480), false},
        {"output of another width", pal, RgbFormat(360, 576), false},
        {"output image size too small", pal, outputTooSmall, false},
    };
    const auto decoder = OpenDvsd();
    ASSERT_TRUE(decoder);
    for (const Case& c : cases) {
        EXPECT_EQ(decoder->QueryDecompress(c.in, c.out), c.accepted) << c.name;
    }
}

// Frames that cannot fill the asked picture are refused, never decoded into
// a buffer of the wrong size.
TEST(DvDecoderDecompress, RefusesFramesThatDoNotFitTheFormats)
{
    fixtures::TempDir folder;
    RawDvRecipe oneFrame;
    oneFrame.frames = 1;
    const auto pal = MakeRawDv(folder.file("pal.dv"), oneFrame);
    oneFrame.system = fixtures::DvSystem::Ntsc;
    const auto ntsc = MakeRawDv(folder.file("ntsc.dv"), oneFrame);
    ASSERT_TRUE(pal && ntsc);
    std::vector<uint8_t> palSayingNtsc(*pal);
    SayFiveHundredTwentyFiveLines(palSayingNtsc);
    std::vector<uint8_t> ntscInPalBytes(*ntsc);
    ntscInPalBytes.resize(144000, 0);

    struct Case {
        const char* name;
        BITMAPINFOHEADER in;
        std::vector<uint8_t> frame;
        size_t imageBytes;
    } const cases[] = {
        {"frame shorter than the format", DvsdFormat(720, 576, 144000),
         std::vector<uint8_t>(pal->begin(), pal->end() - 1), 720 * 576 * 3},
        {"image shorter than the picture", DvsdFormat(720, 576, 144000), *pal, 720 * 576 * 3 - 1},
        {"NTSC frame given as PAL", DvsdFormat(720, 576, 144000), ntscInPalBytes, 720 * 576 * 3},
        {"PAL frame that says it has 525 lines", DvsdFormat(720, 576, 144000), palSayingNtsc,
         720 * 576 * 3},
        {"PAL frame cut to NTSC bytes", DvsdFormat(720, 480, 120000),
         std::vector<uint8_t>(pal->begin(), pal->begin() + 120000), 720 * 480 * 3},
    };
    const auto decoder = OpenDvsd();
    ASSERT_TRUE(decoder);
    for (const Case& c : cases) {
        const auto out = RgbFormat(c.in.biWidth, c.in.biHeight);
        std::vector<uint8_t> image(c.imageBytes);
        EXPECT_FALSE(decoder->Decompress(c.in, c.frame, out, image)) << c.name;
    }
    // A refused frame leaves the decoder usable.
    const auto in = DvsdFormat(720, 576, 144000);
    const auto out = RgbFormat(720, 576);
    std::vector<uint8_t> image(out.biSizeImage);
    EXPECT_TRUE(decoder->Decompress(in, *pal, out, image));
}

}  // namespace
