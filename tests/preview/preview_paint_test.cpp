// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "platform/error_box.h"
#include "reader/dv_avi_file.h"
#include "render/caption_font.h"
#include "render/caption_text.h"
#include "render/color_table.h"
#include "render/memory_canvas.h"
#include "render/outlined_text.h"
#include "preview/preview_wnd.h"
#include "settings/settings_values.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/preview/ffmpeg_clips.h"
#include "tests/preview/preview_grab.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace {

using fixtures::DvSystem;

// The clips: one flat colour, so every caption, guide and placeholder pixel
// stands out from the video. The undated one was recorded by a camcorder whose
// clock read 2040, beyond the last instant a frame's recording time can name.
struct PreviewClips {
    fixtures::TempDir folder;
    std::string palDated = folder.file("pal-dated.avi");
    std::string palUndated = folder.file("pal-undated.avi");
    std::string ntscDated = folder.file("ntsc-dated.avi");
    bool made = false;

    PreviewClips()
    {
        RawDvRecipe recipe;
        recipe.source = kFlatSource;
        recipe.frames = 2;
        made = MakeAviClip(palDated, recipe);
        recipe.creationTime = "2040-08-15T14:45:30Z";
        made = made && MakeAviClip(palUndated, recipe);
        recipe.creationTime = "2003-08-15T14:45:30Z";
        recipe.system = DvSystem::Ntsc;
        made = made && MakeAviClip(ntscDated, recipe);
    }
};

const PreviewClips& Clips()
{
    static const PreviewClips clips;
    return clips;
}

// The caption of the clips in the default pictures, two lines, time first.
constexpr char kDefaultCaption[] = "14:45:30\n15.08.03";

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

void PutLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
    }
}

// A copy of clip at path whose main header claims another frame size.
bool CopyWithFrameSize(const std::string& clip, const std::string& path, uint32_t width,
                       uint32_t height)
{
    std::vector<uint8_t> bytes = ReadBytes(clip);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const size_t avih = text.find("avih");
    if (avih == std::string_view::npos) {
        return false;
    }
    PutLe32(bytes, avih + 8 + 32, width);   // dwWidth
    PutLe32(bytes, avih + 8 + 36, height);  // dwHeight
    return WriteBytes(path, bytes);
}

class PreviewPaint : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Clips().made); }

    // A preview of width x height bound to frame 0 of clip.
    void Show(const std::string& clip, int width, int height)
    {
        ASSERT_TRUE(reader.Open(clip));
        preview = std::make_unique<CPreviewWnd>(settings);
        if (!withDecoder) {
            preview->SetDecoderOpener([](uint32_t, uint32_t, int) { return nullptr; });
        }
        preview->resize(width, height);
        preview->SetSource(&reader, 0);
        ASSERT_EQ(preview->logicalDpiY(), 96) << "the expected font heights assume 96 dpi";
    }

    QImage Grab() { return GrabPreview(*preview); }
    QRgb Background() const { return preview->palette().color(preview->backgroundRole()).rgb(); }

    // What the preview shows with the caption left out: the same settings
    // with neither time nor date.
    QImage GrabWithoutCaption()
    {
        SettingsValues saved = settings;
        settings.timeformat = 0;
        settings.dateformat = 0;
        QImage image = Grab();
        settings = saved;
        return image;
    }

    SettingsValues settings;
    DvAviFile reader;
    bool withDecoder = true;
    std::unique_ptr<CPreviewWnd> preview;
};

struct CaptionPlace {
    const char* name;
    DvSystem system;
    QSize client;
    QPoint anchor;     // left and top of the text rectangle
    int32_t emPixels;  // the em the stored 32 pixels become at this client height
};

// The stored em height of 32 pixels is in pixels of the frame, as the
// subpicture draws it; the preview scales it by the zoom alone: an em of 32
// pixels at full size and 16 at half size.
const CaptionPlace kCaptionPlaces[] = {
    {"PalFullSize", DvSystem::Pal, {720, 576}, {57, 432}, 32},
    {"PalHalfSize", DvSystem::Pal, {360, 288}, {28, 216}, 16},
    {"NtscFullSize", DvSystem::Ntsc, {720, 480}, {57, 360}, 32},
    {"NtscHalfSize", DvSystem::Ntsc, {360, 240}, {28, 180}, 16},
};

class PreviewCaptionPlace : public PreviewPaint,
                            public testing::WithParamInterface<CaptionPlace> {};

// The preview with the caption is the preview without it plus the outlined
// caption drawn at the anchor, white on a black outline (colours 3 and 2).
TEST_P(PreviewCaptionPlace, DefaultCaptionStandsAtTheAnchor)
{
    const CaptionPlace& place = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        Show(place.system == DvSystem::Pal ? Clips().palDated : Clips().ntscDated,
             place.client.width(), place.client.height()));
    const QImage shown = Grab();
    QImage expected = GrabWithoutCaption();
    DrawCaptionInto(expected, kDefaultCaption, place.anchor, place.emPixels, true);
    ExpectSameImage(shown, expected);

    const QRect text = BoundsOfColour(shown, qRgb(255, 255, 255), shown.rect());
    const QRect outline = BoundsOfColour(shown, qRgb(0, 0, 0), shown.rect());
    EXPECT_GE(text.left(), place.anchor.x());
    EXPECT_GE(text.top(), place.anchor.y());
    EXPECT_EQ(outline.topLeft(), text.topLeft() - QPoint(1, 1));
}

INSTANTIATE_TEST_SUITE_P(, PreviewCaptionPlace, testing::ValuesIn(kCaptionPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks whose caption the preview at full size must draw with exactly the
// pixels of the subpicture: the preview exists to show what the disc will.
struct SubpictureLook {
    const char* name;
    DvSystem system;
    std::function<void(SettingsValues&)> change;
};

const SubpictureLook kSubpictureLooks[] = {
    {"Defaults", DvSystem::Pal, [](SettingsValues&) {}},
    {"CentredOneLineBold", DvSystem::Pal,
     [](SettingsValues& s) {
         s.align = 1;
         s.lines = 1;
         s.x = 0.5;
         s.font.lfWeight = 700;
     }},
    {"RightAlignedLargeNoOutline", DvSystem::Pal,
     [](SettingsValues& s) {
         s.align = 2;
         s.x = 0.9;
         s.y = 0.1;
         s.font.lfHeight = -57;
         s.drawoutline = 0;
     }},
    {"NtscDateFirst", DvSystem::Ntsc, [](SettingsValues& s) { s.timeup = 0; }},
};

class PreviewMatchesSubpicture : public PreviewPaint,
                                 public testing::WithParamInterface<SubpictureLook> {};

TEST_P(PreviewMatchesSubpicture, CaptionPixelsAtFullSizeAreTheBitmapsTextAndOutline)
{
    const SubpictureLook& look = GetParam();
    look.change(settings);
    settings.color1 = 5;  // magenta text
    settings.color2 = 4;  // green outline: both far from the video and the guides
    const bool pal = look.system == DvSystem::Pal;
    const int width = 720;
    const int height = pal ? 576 : 480;
    ASSERT_NO_FATAL_FAILURE(Show(pal ? Clips().palDated : Clips().ntscDated, width, height));
    const QImage shown = Grab();

    MemoryCanvas canvas;
    ASSERT_TRUE(canvas.Create(width, height));
    std::string caption;
    SYSTEMTIME when;
    ASSERT_TRUE(reader.RecordingTime(0, when));
    FormatCaption(settings, when, caption);
    DrawSubpictureCanvas(canvas, settings, caption);

    int text = 0;
    int mismatches = 0;
    for (int y = 0; y < height - 1; ++y) {
        for (int x = 0; x < width - 1; ++x) {
            if (IsGuidePixel(x, y, width, height)) {
                continue;
            }
            const COLORREF bitmap = canvas.PixelColor(x, y);
            const QRgb preview = shown.pixel(x, y);
            const bool same = bitmap == kTextColor ? preview == ToQColor(ColorTable[5]).rgb()
                              : bitmap == kOutlineColor
                                  ? preview == ToQColor(ColorTable[4]).rgb()
                                  : preview != ToQColor(ColorTable[5]).rgb() &&
                                        preview != ToQColor(ColorTable[4]).rgb();
            text += bitmap == kTextColor;
            if (!same && mismatches++ < 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(text, 100) << "the caption was drawn";
}

INSTANTIATE_TEST_SUITE_P(, PreviewMatchesSubpicture, testing::ValuesIn(kSubpictureLooks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewPaint, OutlineOffDrawsTheCaptionOnceInTheTextColour)
{
    settings.drawoutline = 0;
    settings.color1 = 6;  // yellow
    ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 720, 576));
    const QImage shown = Grab();
    QImage expected = GrabWithoutCaption();
    DrawCaptionInto(expected, kDefaultCaption, {57, 432}, 32, false, ColorTable[6]);
    ExpectSameImage(shown, expected);
    EXPECT_TRUE(BoundsOfColour(shown, qRgb(0, 0, 0), shown.rect()).isNull());
    EXPECT_FALSE(BoundsOfColour(shown, qRgb(255, 255, 0), shown.rect()).isNull());
}

// Without a caption the picture is the video and the guides alone, the same
// whether the pictures show nothing or the frame has no recording time.
TEST_F(PreviewPaint, NoCaptionWithoutPicturesOrRecordingTime)
{
    ASSERT_NO_FATAL_FAILURE(Show(Clips().palUndated, 720, 576));
    const QImage undated = Grab();
    reader.Close();
    settings.timeformat = 0;
    settings.dateformat = 0;
    ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 720, 576));
    const QImage noPictures = Grab();
    ExpectSameImage(undated, noPictures);
    ExpectVideoWithGuides(noPictures);
    EXPECT_TRUE(BoundsOfColour(noPictures, qRgb(255, 255, 255), noPictures.rect()).isNull());
    EXPECT_TRUE(BoundsOfColour(noPictures, qRgb(0, 0, 0), noPictures.rect()).isNull());
}

TEST_F(PreviewPaint, GuidesAreDottedAtFivePercentInsideTheClient)
{
    struct Client {
        DvSystem system;
        QSize size;
    } const clients[] = {
        {DvSystem::Pal, {720, 576}}, {DvSystem::Pal, {360, 288}}, {DvSystem::Ntsc, {720, 480}}};
    settings.timeformat = 0;
    settings.dateformat = 0;
    for (const Client& client : clients) {
        reader.Close();
        ASSERT_NO_FATAL_FAILURE(
            Show(client.system == DvSystem::Pal ? Clips().palDated : Clips().ntscDated,
                 client.size.width(), client.size.height()));
        SCOPED_TRACE(testing::Message() << client.size.width() << "x" << client.size.height());
        ExpectVideoWithGuides(Grab());
    }
}

TEST_F(PreviewPaint, DottedRectangleRunsFromThirtySixTwentyEightToSixEightyFourFiveFortySeven)
{
    ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 720, 576));
    const QImage shown = Grab();
    QRect blue;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == qRgb(0, 0, 255)) {
                blue |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(blue, QRect(QPoint(36, 28), QPoint(684, 547)));
    EXPECT_EQ(shown.pixel(36, 28), qRgb(0, 0, 255)) << "the dots start at the top left";
}

// The picture leaves out the last column and row; they hold the window's
// background, also after a zoom change, which once left the pixels of the
// size before there.
TEST_F(PreviewPaint, LastColumnAndRowHoldTheBackgroundAfterAZoomChange)
{
    for (const bool decoder : {true, false}) {
        SCOPED_TRACE(decoder ? "video" : "placeholder");
        withDecoder = decoder;
        reader.Close();
        ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 360, 288));
        Grab();
        for (const QSize client : {QSize(720, 576), QSize(360, 288)}) {
            preview->resize(client);
            const QImage shown = Grab();
            const int right = client.width() - 1;
            const int bottom = client.height() - 1;
            for (int y = 0; y < client.height(); ++y) {
                ASSERT_EQ(shown.pixel(right, y), Background()) << "row " << y;
            }
            for (int x = 0; x < client.width(); ++x) {
                ASSERT_EQ(shown.pixel(x, bottom), Background()) << "column " << x;
            }
            EXPECT_NE(shown.pixel(right - 1, bottom - 1), Background());
        }
    }
}

TEST_F(PreviewPaint, PlaceholderWhenNoDecoderOpens)
{
    withDecoder = false;
    ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 720, 576));
    EXPECT_FALSE(preview->HasDecoder());
    EXPECT_TRUE(preview->HasDecodeBuffer());
    const QImage shown = Grab();
    ExpectPlaceholder(shown);
    // The caption is drawn over the placeholder too.
    QImage expected = GrabWithoutCaption();
    DrawCaptionInto(expected, kDefaultCaption, {57, 432}, 32, true);
    ExpectSameImage(shown, expected);
}

bool IsAll(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(PreviewPaint, NothingToShowPaintsTheBackground)
{
    preview = std::make_unique<CPreviewWnd>(settings);
    preview->resize(360, 288);
    EXPECT_TRUE(IsAll(Grab(), Background()));

    ASSERT_NO_FATAL_FAILURE(Show(Clips().palDated, 360, 288));
    EXPECT_FALSE(IsAll(Grab(), Background()));
    preview->SetSource(nullptr, 0);
    EXPECT_TRUE(IsAll(Grab(), Background()));
    reader.Close();
    preview->SetSource(&reader, 0);
    EXPECT_TRUE(IsAll(Grab(), Background())) << "a closed reader";
}

// A frame that cannot be read or decoded keeps what the window showed.
TEST_F(PreviewPaint, UnreadableOrUndecodableFrameKeepsWhatWasShown)
{
    fixtures::TempDir folder;
    const std::string clip = folder.file("second-frame-says-525-lines.avi");
    {
        std::vector<uint8_t> bytes = ReadBytes(Clips().palDated);
        DvAviFile probe;
        ASSERT_TRUE(probe.Open(Clips().palDated));
        const auto second = probe.FramePosition(1);
        ASSERT_TRUE(second);
        // The header block's DSF bit and the VAUX source pack's 50-field
        // bit: cleared, the frame says it has 525 lines.
        bytes.at(*second + 3) &= 0x7F;
        bytes.at(*second + 451) &= ~0x20;
        ASSERT_TRUE(WriteBytes(clip, bytes));
    }
    ASSERT_NO_FATAL_FAILURE(Show(clip, 360, 288));
    const QImage first = Grab();
    EXPECT_FALSE(IsAll(first, Background()));
    preview->SetFrame(1);
    ExpectSameImage(Grab(), first);  // undecodable
    {
        ErrorBoxRecorder errors;
        preview->SetFrame(2);
        ExpectSameImage(Grab(), first);  // beyond the clip
    }
    preview->SetFrame(0);
    ExpectSameImage(Grab(), first);
}

// The frame is read when it changes, never by a paint: a frame that cannot
// be read gives one box however often the window repaints (a running job
// repaints it every few milliseconds), and another only when the frame
// changes again.
TEST_F(PreviewPaint, ReadErrorIsShownOncePerFrameChange)
{
    fixtures::TempDir folder;
    const std::string clip = folder.file("cut-after-the-first-frame.avi");
    ASSERT_TRUE(WriteBytes(clip, ReadBytes(Clips().palDated)));
    ASSERT_NO_FATAL_FAILURE(Show(clip, 360, 288));
    const auto second = reader.FramePosition(1);
    ASSERT_TRUE(second);
    std::filesystem::resize_file(clip, *second);
    ErrorBoxRecorder errors;
    preview->show();
    preview->SetFrame(1);
    ASSERT_EQ(errors.numbers().size(), 1u);
    for (int paint = 0; paint < 20; ++paint) {
        preview->Repaint();
        Grab();
    }
    preview->SetFrame(1);
    preview->Repaint();
    EXPECT_EQ(errors.numbers().size(), 1u) << "repaints and the same frame read nothing";
    preview->SetFrame(0);
    preview->SetFrame(1);
    EXPECT_EQ(errors.numbers().size(), 2u);
}

// The picture is decoded at the client's size; a zoom change decodes the
// shown frame's kept bytes at the new size, reading nothing: the picture is
// the one a preview made at that size shows, even when the frame can no
// longer be read.
TEST_F(PreviewPaint, ZoomChangeShowsTheKeptFrameAtTheNewSizeWithoutReadingIt)
{
    fixtures::TempDir folder;
    const std::string clip = folder.file("test-pattern.avi");
    std::filesystem::copy_file(fixtures::CachedDvClip(fixtures::DvClipRecipe{}), clip);
    const auto grabAt = [&](QSize client) {
        DvAviFile other;
        EXPECT_TRUE(other.Open(clip));
        CPreviewWnd fresh(settings);
        fresh.resize(client);
        fresh.SetSource(&other, 0);
        return GrabPreview(fresh);
    };
    const QImage half = grabAt({360, 288});
    const QImage full = grabAt({720, 576});
    ASSERT_NO_FATAL_FAILURE(Show(clip, 720, 576));
    ExpectSameImage(Grab(), full);

    std::filesystem::resize_file(clip, 0);
    ErrorBoxRecorder errors;
    preview->resize(360, 288);
    ExpectSameImage(Grab(), half);
    preview->resize(720, 576);
    ExpectSameImage(Grab(), full);
    EXPECT_EQ(errors.numbers(), std::vector<int>{}) << "nothing was read";
}

// A decoder that refuses the clip's format is closed. On the first clip
// there is no buffer yet and nothing is shown; after a clip it took, the
// buffer stays and the placeholder shows.
TEST_F(PreviewPaint, RefusedFormatClosesTheDecoder)
{
    fixtures::TempDir folder;
    const std::string clip = folder.file("640-wide.avi");
    ASSERT_TRUE(CopyWithFrameSize(Clips().palDated, clip, 640, 576));
    ASSERT_NO_FATAL_FAILURE(Show(clip, 720, 576));
    EXPECT_FALSE(preview->HasDecoder());
    EXPECT_FALSE(preview->HasDecodeBuffer());
    EXPECT_TRUE(IsAll(Grab(), Background()));

    DvAviFile good;
    ASSERT_TRUE(good.Open(Clips().palDated));
    preview->SetSource(&good, 0);
    EXPECT_TRUE(preview->HasDecoder());
    preview->SetSource(&reader, 0);
    EXPECT_FALSE(preview->HasDecoder());
    EXPECT_TRUE(preview->HasDecodeBuffer());
    ExpectPlaceholder(Grab());
}

// The frame size comes from the file. A forged one is refused when the clip
// is opened, so it never reaches the preview; the largest size the reader
// takes is one whose decode buffer the preview reserves.
TEST_F(PreviewPaint, ForgedFrameSizeIsRefusedBeforeItReachesThePreview)
{
    fixtures::TempDir folder;
    const std::string huge = folder.file("huge.avi");
    ASSERT_TRUE(CopyWithFrameSize(Clips().palDated, huge, 0x40000000, 0x40000000));
    ErrorBoxRecorder errors;
    EXPECT_FALSE(reader.Open(huge));
    EXPECT_EQ(errors.numbers(), std::vector<int>{105});

    const std::string largest = folder.file("largest.avi");
    ASSERT_TRUE(CopyWithFrameSize(Clips().palDated, largest, 4096, 4096));
    withDecoder = false;
    errors.clear();
    ASSERT_NO_FATAL_FAILURE(Show(largest, 720, 576));
    EXPECT_EQ(errors.numbers(), std::vector<int>{});
    EXPECT_TRUE(preview->HasDecodeBuffer());
}

// Not a check: pictures of the preview on ffmpeg's test pattern at both
// zooms, with and without a decoder, for a person to look at. Run with
// --gtest_also_run_disabled_tests; they land in $ORLECTO_TEST_TMP.
TEST_F(PreviewPaint, DISABLED_SaveScreenshotsOfARealClip)
{
    fixtures::DvClipRecipe recipe;
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    const char* root = std::getenv("ORLECTO_TEST_TMP");
    const std::string folder = root && *root ? root : "/tmp";
    for (const bool decoder : {true, false}) {
        for (const int divisor : {1, 2}) {
            withDecoder = decoder;
            reader.Close();
            ASSERT_NO_FATAL_FAILURE(Show(clip, 720 / divisor, 576 / divisor));
            const std::string name = folder + "/preview-" + (decoder ? "video" : "placeholder") +
                                     "-" + std::to_string(100 / divisor) + ".png";
            EXPECT_TRUE(preview->grab().save(QString::fromStdString(name))) << name;
        }
    }
}

}  // namespace
