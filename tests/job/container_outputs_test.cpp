// SPDX-License-Identifier: GPL-3.0-or-later
// The same tape in every container gives the same outputs: the frames of a
// real AVI clip rewrapped (raw DV cut from its frame bytes, QuickTime and
// Matroska by ffmpeg's stream copy) are scanned by the job at each step, and
// the scripts and bitmaps must equal those from the AVI byte for byte, with
// the same timecodes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job_test_support.h"
#include "media/demuxer_index.h"
#include "reader/dv_clip.h"
#include "tests/fixtures/dv_clip.h"

namespace fs = std::filesystem;
using fixtures::DvClipRecipe;
using fixtures::DvContainer;

namespace {

// The script, without its "directory" line, and every bitmap, by name.
struct ScanOutputs {
    JobOutcome outcome = JobOutcome::NoReceiver;
    std::vector<std::string> header;
    std::vector<std::string> events;
    std::map<std::string, std::string> bitmaps;
};

ScanOutputs Scan(const std::string& clipPath, int32_t step)
{
    fixtures::TempDir folder;
    SettingsValues settings;
    settings.source = clipPath;
    settings.targetdir = folder.path();
    settings.pattern = "trip";
    settings.step = step;
    DvClip reader(&ReadDemuxerIndex);
    ReaderScanClip clip(reader);
    RecordingTarget target;
    std::atomic<int> running{1};
    ScanOutputs outputs;
    outputs.outcome = ScanJob(settings, clip, &target, running).Run();
    ScriptLines script = ReadScript(folder.file("trip.sst"));
    std::erase_if(script.header,
                  [](const std::string& line) { return line.rfind("directory", 0) == 0; });
    outputs.header = script.header;
    outputs.events = script.events;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".bmp") {
            outputs.bitmaps[entry.path().filename()] = ReadWholeFile(entry.path());
        }
    }
    return outputs;
}

DvClipRecipe NtscScenes()
{
    DvClipRecipe recipe = ThreeScenes(fixtures::AviProducer::FfmpegType2);
    recipe.system = fixtures::DvSystem::Ntsc;
    return recipe;
}

struct Tape {
    const char* name;
    DvClipRecipe recipe;
};

const Tape kTapes[] = {
    {"pal", ThreeScenes(fixtures::AviProducer::FfmpegType2)},
    {"ntsc", NtscScenes()},
};

constexpr DvContainer kContainers[] = {DvContainer::RawDv, DvContainer::QuickTime,
                                       DvContainer::QuickTimeWide, DvContainer::Matroska,
                                       DvContainer::MatroskaLive};

}  // namespace

TEST(ContainerOutputs, EveryContainerGivesTheAvisScriptAndBitmapsAtEveryStep)
{
    for (const Tape& tape : kTapes) {
        const std::string& avi = fixtures::CachedDvClip(tape.recipe);
        ASSERT_FALSE(avi.empty()) << tape.name;
        for (const int32_t step : {0, 1, 2}) {
            const ScanOutputs expected = Scan(avi, step);
            ASSERT_EQ(expected.outcome, JobOutcome::Finished) << tape.name;
            ASSERT_FALSE(expected.events.empty()) << tape.name << " step " << step;
            ASSERT_EQ(expected.bitmaps.size(), expected.events.size());
            for (const DvContainer container : kContainers) {
                const std::string where = std::string(tape.name) + " " +
                                          fixtures::ContainerName(container) + " step " +
                                          std::to_string(step);
                const std::string& clip = fixtures::CachedClipIn(tape.recipe, container);
                ASSERT_FALSE(clip.empty()) << where;
                const ScanOutputs got = Scan(clip, step);
                EXPECT_EQ(got.outcome, JobOutcome::Finished) << where;
                EXPECT_EQ(got.header, expected.header) << where;
                EXPECT_EQ(got.events, expected.events) << where;
                EXPECT_TRUE(got.bitmaps == expected.bitmaps)
                    << where << ": " << got.bitmaps.size() << " bitmaps against "
                    << expected.bitmaps.size();
            }
        }
    }
}
