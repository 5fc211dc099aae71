// SPDX-License-Identifier: GPL-3.0-or-later
// The scenes of a clip and the chapter list they give: the cut rule on
// tables of recording times, then the whole scan on real clips whose scene
// starts are known.
#include "job/scene_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "job/chapter_list_output.h"
#include "job/output_formats.h"
#include "job/reader_scan_clip.h"
#include "job/scan_job.h"
#include "job_test_support.h"
#include "platform/window_messages.h"
#include "reader/dv_avi_file.h"
#include "tests/fixtures/dv_clip.h"

namespace {

using Times = std::vector<std::optional<SYSTEMTIME>>;

SYSTEMTIME At(int hour, int minute, int second)
{
    return Moment(2003, 8, 15, hour, minute, second);
}

// Feeds the table to a SceneList frame by frame, as a scan would, and reduces the resulting scenes
// to their start frames. The frame number is the index in the table.
std::vector<uint32_t> SceneFrames(const Times& times, int64_t gap)
{
    SceneList scenes(gap);
    for (uint32_t frame = 0; frame < times.size(); ++frame) {
        // A frame without a time is not observed but still uses up its number, so a scene found
        // after dropouts keeps its true position in the clip.
        if (times[frame]) {
            scenes.Observe(frame, *times[frame]);
        }
    }
    std::vector<uint32_t> frames;
    for (const Scene& scene : scenes.Scenes()) {
        frames.push_back(scene.frame);
    }
    return frames;
}

// One row of the cut rule's table: a time or a dropout for each frame, the gap in seconds, and the
// frames at which scenes must start.
struct CutCase {
    const char* name;
    Times times;
    int64_t gap;
    std::vector<uint32_t> starts;
};

std::vector<CutCase> CutCases()
{
    // Expands pairs of count and time into one entry per frame. For example {5, 9:00:00}, {10,
    // none}, {5, 11:00:00} gives 20 entries with the second time first at index 15, which is the
    // start that row expects.
    const auto frames = [](std::initializer_list<std::pair<size_t, std::optional<SYSTEMTIME>>> parts) {
        Times times;
        for (const auto& [count, when] : parts) {
            AppendFrames(times, count, when);
        }
        return times;
    };
    // The gap itself is still within a scene: with a gap of 60 a step of 60 s makes no cut, while
    // 61 s cuts at frame 5. A step back cuts whatever its size, but a gap of 0 turns off both
    // kinds of cut. The first scene starts at frame 0 even when the first time is seen at frame 3.
    // The two dated rows need whole dates compared: midnight is a step of one second, and the two
    // New Year's Eves differ in the year alone.
    return {
        {"OneRecording", frames({{25, At(9, 0, 0)}, {25, At(9, 0, 1)}}), 60, {0}},
        {"JumpOfTheGapIsNoScene", frames({{5, At(9, 0, 0)}, {5, At(9, 1, 0)}}), 60, {0}},
        {"JumpBeyondTheGap", frames({{5, At(9, 0, 0)}, {5, At(9, 1, 1)}}), 60, {0, 5}},
        {"AnyJumpBack", frames({{5, At(9, 0, 1)}, {5, At(9, 0, 0)}}), 60, {0, 5}},
        {"DropoutsMakeNoScene",
         frames({{5, At(9, 0, 0)}, {40, std::nullopt}, {5, At(9, 0, 1)}}), 60, {0}},
        {"SceneStartsAfterDropouts",
         frames({{5, At(9, 0, 0)}, {10, std::nullopt}, {5, At(11, 0, 0)}}), 60, {0, 15}},
        {"FirstTimeAfterDropoutsStillStartsAtZero",
         frames({{3, std::nullopt}, {5, At(9, 0, 0)}}), 60, {0}},
        {"GapZeroMakesOneScene", frames({{5, At(9, 0, 0)}, {5, At(23, 59, 59)}, {5, At(1, 0, 0)}}),
         0, {0}},
        {"AcrossMidnightByOneSecond",
         {Moment(2003, 8, 15, 23, 59, 59), Moment(2003, 8, 16, 0, 0, 0)}, 1, {0}},
        {"NewYearsDayAYearLater",
         {Moment(2003, 12, 31, 23, 59, 59), Moment(2004, 12, 31, 23, 59, 59)}, 60, {0, 1}},
    };
}

}  // namespace

TEST(SceneList, ScenesBeginAtJumpsBeyondTheGapOrBack)
{
    for (const CutCase& row : CutCases()) {
        EXPECT_EQ(SceneFrames(row.times, row.gap), row.starts) << row.name;
    }
}

TEST(SceneList, ChaptersBeyondTheLimitKeepTheLargestJumps)
{
    // The third value is the size of the jump that opened the scene, in seconds and without a
    // sign: the step back from 12:00 to 11:00 is held as 3600. The opening scene has no jump
    // before it and holds 0.
    std::vector<Scene> scenes{{0, At(9, 0, 0), 0},      {10, At(9, 5, 0), 300},
                              {20, At(12, 0, 0), 9000}, {30, At(11, 0, 0), 3600},
                              {40, At(11, 2, 0), 120}};
    const auto frames = [](const std::vector<Scene>& kept) {
        std::vector<uint32_t> out;
        for (const Scene& scene : kept) {
            out.push_back(scene.frame);
        }
        return out;
    };
    EXPECT_EQ(frames(ChapterScenes(scenes, 99)), (std::vector<uint32_t>{0, 10, 20, 30, 40}));
    // The opening scene stays although its jump of 0 is the smallest, so a limit of 3 leaves room
    // for two more: 9000 and 3600 win over 300 and 120. The result stays in frame order, not in
    // order of jump size.
    EXPECT_EQ(frames(ChapterScenes(scenes, 3)), (std::vector<uint32_t>{0, 20, 30}));
    EXPECT_EQ(frames(ChapterScenes(scenes, 1)), (std::vector<uint32_t>{0}));
}

TEST(ChapterList, NamesEachSceneByItsFirstDateAndTimeOnOneLine)
{
    SettingsValues settings;  // two lines, time first: the name puts them on one
    const std::vector<Scene> scenes{{0, At(14, 45, 30), 0}, {4512, At(16, 0, 0), 4470}};
    // At 25 frames a second frame 4512 starts at 4512 / 25 = 180.48 s, hence 00:03:00.480.
    EXPECT_EQ(ChapterListText(scenes, 25, settings),
              "CHAPTER01=00:00:00.000\nCHAPTER01NAME=14:45:30   15.08.03\n"
              "CHAPTER02=00:03:00.480\nCHAPTER02NAME=16:00:00   15.08.03\n");
    settings.timeup = 0;
    settings.lines = 1;
    EXPECT_EQ(SceneName(scenes[1], settings), "15.08.03   16:00:00");
    // Frame 1799 starts at 60.0266 s: a chapter starts at its frame's start
    // rounded down, as the cues do, so a seek to it lands on that frame.
    EXPECT_EQ(ChapterListText({{1799, At(9, 0, 0), 0}}, 30000.0 / 1001.0, settings),
              "CHAPTER01=00:01:00.026\nCHAPTER01NAME=15.08.03   09:00:00\n");
}

// The job's chapter list of a real clip: scenes where the recording jumps
// 99 seconds on after dropouts and a day on, none at the dropouts; with a
// gap of 100 seconds the first jump makes no scene.
TEST(ChapterList, TheScanWritesTheClipsScenes)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    // The first jump of 99 s is beyond a gap of 60 but within one of 100. When it makes no scene,
    // the jump to the next day moves up to CHAPTER02 and keeps its own time, 3.2 s.
    for (const auto& [gap, expected] :
         {std::pair{int32_t{60}, "CHAPTER01=00:00:00.000\nCHAPTER01NAME=14:45:30   15.08.03\n"
                                 "CHAPTER02=00:00:02.000\nCHAPTER02NAME=14:47:10   15.08.03\n"
                                 "CHAPTER03=00:00:03.200\nCHAPTER03NAME=09:00:00   16.08.03\n"},
          std::pair{int32_t{100}, "CHAPTER01=00:00:00.000\nCHAPTER01NAME=14:45:30   15.08.03\n"
                                  "CHAPTER02=00:00:03.200\nCHAPTER02NAME=09:00:00   16.08.03\n"}}) {
        // Each gap gets a fresh folder, so a list left by the first pass cannot satisfy the checks
        // of the second.
        fixtures::TempDir folder;
        SettingsValues settings;
        settings.source = clip;
        settings.targetdir = folder.path();
        settings.pattern = "tape";
        // Only the chapter list is chosen, which is why the script must be absent below.
        settings.formats = kFormatChapters;
        settings.scenegap = gap;
        DvAviFile reader;
        ReaderScanClip scanClip(reader);
        RecordingTarget target;
        std::atomic<int> running{1};
        ASSERT_EQ(ScanJob(settings, scanClip, &target, running).Run(), JobOutcome::Finished);
        EXPECT_EQ(ReadWholeFile(folder.file("tape.chapters.txt")), expected) << gap;
        EXPECT_FALSE(std::filesystem::exists(folder.file("tape.sst")));
    }
}

// A stopped scan knows only some scenes: it writes no chapter list.
TEST(ChapterList, AStoppedScanWritesNone)
{
    fixtures::TempDir folder;
    SettingsValues settings;
    settings.targetdir = folder.path();
    settings.pattern = "tape";
    settings.formats = kFormatSst | kFormatChapters;
    Times times;
    AppendFrames(times, 50, At(9, 0, 0));
    TimeTableClip clip(times);
    RecordingTarget target;
    std::atomic<int> running{1};
    // The stop comes from inside the scan, when it reports position 20 of 50, so the test does not
    // depend on timing. The hook has to be in place before Run starts.
    target.onPost = [&running](const PostedMessage& posted) {
        if (posted.message == WM_SCAN_POSITION && posted.lParam == 20) {
            running = 0;
        }
    };
    EXPECT_EQ(ScanJob(settings, clip, &target, running).Run(), JobOutcome::Stopped);
    // The script shows that the stopped job did write output, so the absent chapter list is due to
    // the stop and not to a scan that wrote nothing at all.
    EXPECT_TRUE(std::filesystem::exists(folder.file("tape.sst")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("tape.chapters.txt")));
}
