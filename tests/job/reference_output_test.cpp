// SPDX-License-Identifier: GPL-3.0-or-later
// The job's output on real clips against a plain path run beside it: every
// recording time read with the standard index chunk read again for each
// lookup and converted afresh, every subpicture drawn on a canvas of the
// whole picture. Scripts and bitmaps must agree byte for byte, so what the
// job keeps between frames and between subpictures changes nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job/subpicture_output.h"
#include "job_test_support.h"
#include "reader/dv_avi_parser.h"
#include "reader/recording_date.h"
#include "reader/standard_index.h"
#include "render/memory_canvas.h"
#include "render/subpicture_writer.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace fs = std::filesystem;
using fixtures::AviProducer;
using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvScene;

namespace {

// The clip's facts from a reader; each recording time read and converted
// from scratch.
class FreshReadClip final : public ScanClip {
public:
    bool Open(std::string_view path) override
    {
        if (!m_facts.Open(path) || !m_file.OpenExisting(path)) {
            return false;
        }
        m_parsed = ParseDvAvi(m_file);
        return m_parsed.has_value();
    }
    void Close() override
    {
        m_facts.Close();
        m_file.Close();
    }
    uint32_t FrameCount() const override { return m_facts.FrameCount(); }
    double FrameRate() const override { return m_facts.FrameRate(); }
    int FrameWidth() const override { return m_facts.FrameWidth(); }
    int FrameHeight() const override { return m_facts.FrameHeight(); }
    bool RecordingTime(uint32_t frame, SYSTEMTIME& when) override
    {
        std::array<uint8_t, kFrameHeadBytes> head;
        const auto position = framePosition(frame);
        if (frame >= FrameCount() || !position ||
            !m_file.ReadAt(*position, head.data(), kFrameHeadBytes)) {
            return false;
        }
        const auto decoded = DecodeRecordingTime(head);
        if (decoded) {
            when = *decoded;
        }
        return decoded.has_value();
    }

private:
    std::optional<uint64_t> framePosition(uint32_t frame)
    {
        if (m_parsed->indexKind == DvIndexKind::FrameTable) {
            return frame < m_parsed->frameTable.size()
                       ? std::optional<uint64_t>(m_parsed->frameTable[frame])
                       : std::nullopt;
        }
        const auto location = m_parsed->superIndex->Locate(frame);
        std::array<uint8_t, 8> head;
        if (!location || !m_file.ReadAt(location->chunkOffset, head.data(), head.size())) {
            return std::nullopt;
        }
        std::vector<uint8_t> chunk(8 + *ByteView(head).Le32(4));
        if (!m_file.ReadAt(location->chunkOffset, chunk.data(),
                           static_cast<uint32_t>(chunk.size()))) {
            return std::nullopt;
        }
        return StandardIndexView(ByteView(chunk)).DataPosition(location->frameInChunk);
    }

    DvAviFile m_facts;
    BinaryFile m_file;
    std::optional<ParsedDvAvi> m_parsed;
};

// Each subpicture drawn on a fresh canvas of the whole picture, classified,
// encoded and written by the separate stages.
class WholePictureOutput final : public SubpictureOutput {
public:
    WholePictureOutput(const SettingsValues& settings, int width, int height)
        : m_settings(settings), m_width(width), m_height(height)
    {
    }
    int Write(std::string_view caption, std::string_view fileName) override
    {
        MemoryCanvas canvas;
        if (!canvas.Create(m_width, m_height)) {
            return 0;
        }
        const TextRect rect = DrawSubpictureCanvas(canvas, m_settings, caption);
        return WriteSubpictureFile(SubpicturePath(m_settings.targetdir, fileName), m_width,
                                   m_height, EncodeRle4(ClassifyCaptionBand(canvas, rect)))
                   ? 1
                   : 0;
    }

private:
    const SettingsValues& m_settings;
    int m_width;
    int m_height;
};

std::string FileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the folder by name; the folder's own path in the script's
// header is replaced by a mark so that two folders compare.
std::map<std::string, std::string> Outputs(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string text = FileText(entry.path());
        if (entry.path().extension() == ".sst") {
            for (size_t at = text.find(folder); at != std::string::npos;
                 at = text.find(folder, at)) {
                text.replace(at, folder.size(), "<folder>");
            }
        }
        files[entry.path().filename().string()] = std::move(text);
    }
    return files;
}

// The job as the worker runs it, and beside it the plain path, on the same
// clip with the same settings; answers the files of each.
struct BothOutputs {
    std::map<std::string, std::string> job;
    std::map<std::string, std::string> plain;
};

BothOutputs RunBoth(const std::string& clip, int32_t step, const SettingsValues& look)
{
    fixtures::TempDir jobFolder, plainFolder;
    RecordingTarget notify;
    std::atomic<int> running{1};
    SettingsValues settings = look;
    settings.source = clip;
    settings.pattern = "trip";
    settings.step = step;

    settings.targetdir = jobFolder.path();
    DvAviFile reader;
    ReaderScanClip readerClip(reader);
    EXPECT_EQ(ScanJob(settings, readerClip, &notify, running).Run(), JobOutcome::Finished);

    SettingsValues plainSettings = settings;
    plainSettings.targetdir = plainFolder.path();
    FreshReadClip freshClip;
    DvAviFile sizes;
    EXPECT_TRUE(sizes.Open(clip));
    WholePictureOutput wholePicture(plainSettings, sizes.FrameWidth(), sizes.FrameHeight());
    running = 1;
    EXPECT_EQ(ScanJob(plainSettings, freshClip, &notify, running, &wholePicture).Run(),
              JobOutcome::Finished);
    return {Outputs(jobFolder.path()), Outputs(plainFolder.path())};
}

void ExpectSame(const BothOutputs& outputs, const std::string& what, size_t bitmaps)
{
    EXPECT_EQ(outputs.job.size(), bitmaps + 1) << what;
    ASSERT_EQ(outputs.job.size(), outputs.plain.size()) << what;
    for (const auto& [name, bytes] : outputs.job) {
        const auto plain = outputs.plain.find(name);
        ASSERT_NE(plain, outputs.plain.end()) << what << ": " << name;
        EXPECT_TRUE(bytes == plain->second) << what << ": " << name << " differs";
    }
}

}  // namespace

TEST(ReferenceOutput, EveryProducerAndStepWritesWhatThePlainPathWrites)
{
    struct Row {
        const char* name;
        AviProducer producer;
        size_t bitmaps[3];  // at steps 0, 1 and 2
    };
    const Row rows[] = {
        {"ffmpeg type 2", AviProducer::FfmpegType2, {5, 3, 3}},
        {"dvgrab type 1", AviProducer::DvgrabType1, {5, 3, 3}},
        {"dvgrab type 2", AviProducer::DvgrabType2, {5, 3, 3}},
        {"dvgrab type 2 OpenDML", AviProducer::DvgrabType2OpenDml, {5, 3, 3}},
    };
    for (const Row& row : rows) {
        const std::string& clip = fixtures::CachedDvClip(ThreeScenes(row.producer));
        ASSERT_FALSE(clip.empty()) << row.name;
        for (int32_t step = 0; step <= 2; ++step) {
            ExpectSame(RunBoth(clip, step, SettingsValues()),
                       std::string(row.name) + ", step " + std::to_string(step), row.bitmaps[step]);
        }
    }
}

// Looks whose band is clipped by the picture's edges, large glyphs drawn as
// outlines, other alignments and no outline.
TEST(ReferenceOutput, CaptionLooksWriteWhatThePlainPathWrites)
{
    struct Row {
        const char* name;
        int32_t height;
        double x;
        double y;
        int32_t align;
        int32_t outline;
    };
    const Row rows[] = {
        {"band at the top", -20, 0.5, 0.0, 1, 1},
        {"band cut by the bottom", -40, 0.9, 0.97, 2, 1},
        {"large glyphs", -150, 0.02, 0.3, 0, 1},
        {"no outline", 24, 0.1, 0.6, 0, 0},
        {"below the picture", -20, 0.1, 1.0, 0, 1},
    };
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    for (const Row& row : rows) {
        SettingsValues look;
        look.font.lfHeight = row.height;
        look.x = row.x;
        look.y = row.y;
        look.align = row.align;
        look.drawoutline = row.outline;
        ExpectSame(RunBoth(clip, 0, look), row.name, 5);
    }
}

// A spring and an autumn change of daylight saving time under a fixed zone:
// the camcorder's clock runs through 02:00 to 03:00, an hour that does not
// exist in spring and exists twice in autumn.
TEST(ReferenceOutput, DaylightSavingChangesWriteWhatThePlainPathWrites)
{
    const fixtures::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    DvClipRecipe recipe;
    recipe.producer = AviProducer::DvgrabType1;
    recipe.scenes = {
        DvScene{100, ClockReading{2003, 3, 30, 1, 59, 58}},
        DvScene{100, ClockReading{2003, 10, 26, 2, 59, 58}},
        DvScene{50, ClockReading{2003, 10, 26, 1, 59, 59}},
    };
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    const size_t bitmaps[3] = {10, 6, 2};
    for (int32_t step = 0; step <= 2; ++step) {
        ExpectSame(RunBoth(clip, step, SettingsValues()), "step " + std::to_string(step),
                   bitmaps[step]);
    }
}
