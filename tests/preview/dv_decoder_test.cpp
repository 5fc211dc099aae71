// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/dv_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/fixtures/temp_dir.h"
#include "tests/preview/ffmpeg_clips.h"

namespace {

// Checks DvDecoder against pictures made another way: ffmpeg encodes a moving test pattern to raw
// DV, the decoder turns the frames into DIBs, and these are compared with ffmpeg's own decoding
// or, for the stretched picture, with the DIB just decoded. Small functions build the headers that
// describe a frame and the picture asked for, and read pixels back in either row order. The later
// tables hold formats, frames and buffers to be accepted or refused. Each test opens its own
// decoder, so no state passes from one to the next.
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

// A negative height asks for a top-down picture, so the image size is taken from its absolute
// value: 720 by -576 gives 720 * 576 * 3 = 1244160 bytes. Rows get no padding, which suits a DIB
// as long as width * 3 is a multiple of four, as 2160 is.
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

// Opens the one combination of type, handler and mode that the DvDecoderOpen test expects to
// succeed. The result may be null, so callers assert it before use.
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
        // A bottom-up DIB stores the last picture row first: with 480 rows, picture row 0 is DIB
        // row 479.
        const size_t dibRow = static_cast<size_t>(bottomUp ? height - 1 - y : y) * stride;
        const size_t rgbRow = static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The index 2 - c pairs the DIB's B, G, R order with R, G, B, so c = 0 reads red
                // from both.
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

// One kind of DV clip to test. The sizes go into the format headers, and frameBytes must also
// match the frames that ffmpeg writes for system and encodeOptions, which the first test asserts.
struct DvSystem {
    const char* name;
    fixtures::DvSystem system;
    int width;
    int height;
    uint32_t frameBytes;
    std::vector<std::string> encodeOptions;
};

// PAL comes twice because its chroma may be sampled 4:2:0 or 4:1:1 in frames of the same 144000
// bytes. Both rows give the same format header, so the decoder can learn the sampling only from
// the frame itself.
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
    // The slicing below relies on exactly three whole frames: 3 * 144000 = 432000 bytes for PAL, 3
    // * 120000 = 360000 for NTSC.
    ASSERT_EQ(raw->size(), 3 * system.frameBytes);
    const auto reference = DecodeWithFfmpeg(folder.file("clip.dv"), system.width, system.height);
    ASSERT_EQ(reference.size(), 3u);

    // One decoder serves both row orders and all the frames, so a change of output format between
    // calls is tested as well.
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

// Starts from the 24-bit format and replaces the two fields that depend on the pixel size; 360 by
// -288 gives 360 * 288 * 4 = 414720 bytes.
BITMAPINFOHEADER Rgb32Format(int width, int height)
{
    BITMAPINFOHEADER out = RgbFormat(width, height);
    out.biBitCount = 32;
    out.biSizeImage = static_cast<uint32_t>(width * (height < 0 ? -height : height) * 4);
    return out;
}

// The pixel (x, y) of a top-down picture of 32-bit pixels as R, G, B.
std::array<int, 3> Rgb32At(const std::vector<uint8_t>& image, int width, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * width + x) * 4;
    return {image[at + 2], image[at + 1], image[at]};
}

// The same of a bottom-up 24-bit DIB.
std::array<int, 3> DibAt(const std::vector<uint8_t>& dib, int width, int height, int x, int y)
{
    const size_t at = (static_cast<size_t>(height - 1 - y) * width + x) * 3;
    return {dib[at + 2], dib[at + 1], dib[at]};
}

// The stretched picture is what the preview draws. At the frame's size it
// has the very colours of the DIB; at half size each pixel is close to the
// mean of its two by two block of the DIB, which is what a bilinear stretch
// of the DIB to half size gave. They differ only where colours change
// sharply (the averaging is done before the conversion to RGB, so clipped
// colours average differently), on a few per cent of the test pattern.
TEST_P(DvDecoderSystems, StretchedPictureIsTheDibAtItsSizeAndItsMeanAtHalf)
{
    const DvSystem& system = GetParam();
    fixtures::TempDir folder;
    RawDvRecipe recipe;
    recipe.system = system.system;
    recipe.encodeOptions = system.encodeOptions;
    recipe.frames = 1;
    const auto frame = MakeRawDv(folder.file("clip.dv"), recipe);
    ASSERT_TRUE(frame);
    auto decoder = OpenDvsd();
    ASSERT_TRUE(decoder);
    const int width = system.width;
    const int height = system.height;
    const auto in = DvsdFormat(width, height, system.frameBytes);
    const auto dibFormat = RgbFormat(width, height);
    std::vector<uint8_t> dib(dibFormat.biSizeImage);
    ASSERT_TRUE(decoder->Decompress(in, *frame, dibFormat, dib));

    const auto full = Rgb32Format(width, -height);
    std::vector<uint8_t> same(full.biSizeImage);
    ASSERT_TRUE(decoder->QueryDecompressStretched(in, full));
    ASSERT_TRUE(decoder->DecompressStretched(in, *frame, full, same));
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel adds at most one, for a wrong colour or for a fourth byte other than 255,
            // so the sum is a number of pixels.
            differing += Rgb32At(same, width, x, y) != DibAt(dib, width, height, x, y) ||
                         same[(static_cast<size_t>(y) * width + x) * 4 + 3] != 255;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels unlike the DIB's at the frame's size";

    // The minus applies to height before the division; both DV heights are even, so -576 / 2 is
    // exactly -288.
    const auto half = Rgb32Format(width / 2, -height / 2);
    std::vector<uint8_t> halved(half.biSizeImage);
    ASSERT_TRUE(decoder->DecompressStretched(in, *frame, half, halved));
    // Offsets of the four DIB pixels under one half-size pixel: (10, 20) covers (20, 40), (21,
    // 40), (20, 41) and (21, 41).
    constexpr std::pair<int, int> kBlock[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    int64_t sum = 0;
    int far = 0;
    for (int y = 0; y < height / 2; ++y) {
        for (int x = 0; x < width / 2; ++x) {
            const auto shown = Rgb32At(halved, width / 2, x, y);
            int largest = 0;
            for (int c = 0; c < 3; ++c) {
                int block = 0;
                for (const auto& [dx, dy] : kBlock) {
                    block += DibAt(dib, width, height, 2 * x + dx, 2 * y + dy)[c];
                }
                // Adding 2 before dividing rounds the mean to the nearest value: a block sum of 10
                // gives 3, a sum of 9 gives 2. The worst of the three channels stands for the
                // pixel.
                largest = std::max(largest, std::abs(shown[c] - (block + 2) / 4));
            }
            sum += largest;
            far += largest > 8;
        }
    }
    // For PAL this is 360 * 288 = 103680, so up to 5184 pixels may be far off; NTSC has 86400 and
    // a limit of 4320. The limit on the mean catches a small error spread over the whole picture,
    // such as 5 on each pixel, which the count of far pixels would miss.
    const int pixels = width / 2 * (height / 2);
    EXPECT_LE(static_cast<double>(sum) / pixels, 2.5) << "mean difference from the block means";
    EXPECT_LE(far, pixels / 20) << "pixels more than 8 from their block's mean";
}

// The empty prefix gives test names such as
// DvDecoderSystems.DecodesLikeTheFfmpegCommand/PalFourTwoZero. gtest accepts only letters, digits
// and underscores in the last part and wants it unique, which binds the names in kSystems.
INSTANTIATE_TEST_SUITE_P(, DvDecoderSystems, testing::ValuesIn(kSystems),
                         [](const auto& info) { return std::string(info.param.name); });

// Every refused row differs from the accepted one in a single argument, so a failure points to the
// check that let it through.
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

// Asks QueryDecompress alone, which takes formats and no frame data. The picture size must agree
// with the frame bytes: 720 by 576 goes with 144000 and 720 by 480 with 120000, and a mix of the
// two is refused.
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

// Unlike the plain query, this one accepts an output size other than the frame's, in either row
// order, from one pixel up to kLargestStretch on a side.
TEST(DvDecoderQuery, StretchesDvFramesIntoRgb32OfAnySizeWithinBounds)
{
    const auto pal = DvsdFormat(720, 576, 144000);
    auto twentyFourBits = Rgb32Format(360, 288);
    // The image size stays that of 32-bit pixels, more than 24-bit ones need, so a buffer too
    // small cannot be the reason for the refusal.
    twentyFourBits.biBitCount = 24;
    auto tooSmall = Rgb32Format(360, 288);
    tooSmall.biSizeImage -= 1;
    const int32_t largest = DvDecoder::kLargestStretch;
    struct Case {
        const char* name;
        BITMAPINFOHEADER in;
        BITMAPINFOHEADER out;
        bool accepted;
    } const cases[] = {
        {"half size top-down", pal, Rgb32Format(360, -288), true},
        {"half size bottom-up", pal, Rgb32Format(360, 288), true},
        {"larger than the frame", pal, Rgb32Format(1000, 700), true},
        {"one pixel", pal, Rgb32Format(1, 1), true},
        {"the largest", pal, Rgb32Format(largest, -largest), true},
        {"wider than the largest", pal, Rgb32Format(largest + 1, 288), false},
        {"taller than the largest", pal, Rgb32Format(360, -(largest + 1)), false},
        {"no width", pal, Rgb32Format(0, 288), false},
        {"no height", pal, Rgb32Format(360, 0), false},
        {"24-bit output", pal, twentyFourBits, false},
        {"image size too small", pal, tooSmall, false},
        {"not a DV frame", DvsdFormat(640, 480, 144000), Rgb32Format(320, 240), false},
    };
    const auto decoder = OpenDvsd();
    ASSERT_TRUE(decoder);
    for (const Case& c : cases) {
        EXPECT_EQ(decoder->QueryDecompressStretched(c.in, c.out), c.accepted) << c.name;
    }
    // INT32_MIN has no positive counterpart in 32 bits, so negating it overflows. Rgb32Format
    // negates a height below zero, hence the fields are set by hand here.
    auto mostNegative = Rgb32Format(360, 288);
    mostNegative.biHeight = INT32_MIN;
    mostNegative.biSizeImage = 0;
    EXPECT_FALSE(decoder->QueryDecompressStretched(pal, mostNegative));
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
    // Still 144000 bytes long, so its length fits the PAL format and only the marks inside
    // contradict it.
    std::vector<uint8_t> palSayingNtsc(*pal);
    SayFiveHundredTwentyFiveLines(palSayingNtsc);
    std::vector<uint8_t> ntscInPalBytes(*ntsc);
    // Zeros fill the 120000 bytes up to 144000, so this frame too has the right length and must be
    // refused by its content.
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
        // The output format fits the input format in each case, which leaves the frame or the
        // image buffer as the part that does not fit.
        const auto out = RgbFormat(c.in.biWidth, c.in.biHeight);
        std::vector<uint8_t> image(c.imageBytes);
        EXPECT_FALSE(decoder->Decompress(c.in, c.frame, out, image)) << c.name;
    }
    // A refused frame leaves the decoder usable.
    const auto in = DvsdFormat(720, 576, 144000);
    const auto out = RgbFormat(720, 576);
    std::vector<uint8_t> image(out.biSizeImage);
    EXPECT_TRUE(decoder->Decompress(in, *pal, out, image));
    // The same for a stretched picture.
    const auto half = Rgb32Format(360, -288);
    std::vector<uint8_t> halved(half.biSizeImage);
    EXPECT_FALSE(decoder->DecompressStretched(in, palSayingNtsc, half, halved));
    EXPECT_FALSE(decoder->DecompressStretched(
        in, std::vector<uint8_t>(pal->begin(), pal->end() - 1), half, halved));
    // The span ends one byte before the picture would, though the vector behind it is large
    // enough; the length of the span is what counts.
    EXPECT_FALSE(decoder->DecompressStretched(in, *pal, half,
                                              std::span<uint8_t>(halved).first(halved.size() - 1)));
    EXPECT_TRUE(decoder->DecompressStretched(in, *pal, half, halved));
}

}  // namespace
