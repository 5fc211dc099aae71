// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/scan_job.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "job/script_text.h"
#include "job_test_support.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "platform/window_messages.h"
#include "render/caption_text.h"
#include "render/subpicture_writer.h"
#include "res/string_table.h"

namespace fs = std::filesystem;

namespace {

using Times = std::vector<std::optional<SYSTEMTIME>>;

// Second 7 leaves room for SecondsAfter to count up inside the same minute.
const SYSTEMTIME kNine = Moment(2002, 5, 7, 9, 3, 7);

// Adds to the seconds field without carrying into the minute, so the sum must stay below 60. The
// largest offset used here is 10, which gives second 17.
SYSTEMTIME SecondsAfter(SYSTEMTIME when, int seconds)
{
    when.wSecond = static_cast<uint16_t>(when.wSecond + seconds);
    return when;
}

// 250 frames at 25 per second whose recorded second changes every 25 frames.
Times TenSeconds()
{
    Times times;
    for (int second = 0; second < 10; ++second) {
        // Seconds 10 to 19 of one minute: ten runs at the second step, a single run at the minute
        // and day steps.
        AppendFrames(times, 25, Moment(2002, 5, 7, 9, 3, static_cast<uint16_t>(10 + second)));
    }
    return times;
}

// Builds the event line the script should hold: number, start, end and bitmap name, parted by
// tabs. Number 1 with the default pattern names trip.0001.bmp.
std::string Event(int number, const char* start, const char* end, const char* pattern = "trip")
{
    return std::to_string(number) + '\t' + start + '\t' + end + '\t' + BitmapName(pattern, number);
}

// One scan job run without a thread, on a table clip, into a fresh folder.
struct JobRun {
    fixtures::TempDir folder;
    SettingsValues settings;
    RecordingTarget target;
    // Handed to the job by reference. The job sets it to 0 when it ends, so a JobRun serves one
    // run; a test may clear it earlier to press STOP.
    std::atomic<int> running{1};

    JobRun()
    {
        settings.source = "/clips/tape 1.avi";
        settings.targetdir = folder.path();
        settings.pattern = "trip";
    }

    // Runs the job on the caller's thread, so a target's onPost hook acts in the middle of the
    // scan, at the very point where the job posts. The clip stays with the caller, who can look at
    // it afterwards.
    JobOutcome run(TimeTableClip& clip)
    {
        ScanJob job(settings, clip, &target, running);
        return job.Run();
    }
    JobOutcome run(Times times)
    {
        TimeTableClip clip(std::move(times));
        return run(clip);
    }

    std::string scriptPath() const { return folder.file("trip.sst"); }
    ScriptLines script() const { return ReadScript(scriptPath()); }
    bool hasBitmap(int number) const { return fs::exists(folder.file(BitmapName("trip", number))); }
};

}  // namespace

TEST(ScanJobCut, SecondStepGivesOneEventPerRecordedSecond)
{
    JobRun job;
    job.settings.step = 0;
    EXPECT_EQ(job.run(TenSeconds()), JobOutcome::Finished);

    std::vector<std::string> expected;
    for (int second = 0; second < 10; ++second) {
        const std::string start = "00:00:0" + std::to_string(second) + ":00";
        // The end is the first frame after the run, so it equals the next event's start. The last
        // run needs its own text, because putting "0" before 10 would give three digits.
        const std::string end =
            second == 9 ? "00:00:10:00" : "00:00:0" + std::to_string(second + 1) + ":00";
        expected.push_back(Event(second + 1, start.c_str(), end.c_str()));
    }
    EXPECT_EQ(job.script().events, expected);
    for (int number = 1; number <= 10; ++number) {
        EXPECT_TRUE(job.hasBitmap(number)) << number;
    }
    // All 250 frames belong to the ten runs, so the clip's end must not start an eleventh.
    EXPECT_FALSE(job.hasBitmap(11));
}

TEST(ScanJobCut, RunsFollowTheStep)
{
    struct Row {
        const char* name;
        int32_t step;
        Times times;
        std::vector<std::string> events;
    };
    // The single frame of 9 May is there to end the second run at the day step. It begins a run on
    // the clip's last frame, which gives no event, so the row expects two events and not three.
    Times acrossMidnight;
    AppendFrames(acrossMidnight, 50, Moment(2002, 5, 7, 23, 59, 58));
    AppendFrames(acrossMidnight, 50, Moment(2002, 5, 8, 0, 0, 1));
    AppendFrames(acrossMidnight, 1, Moment(2002, 5, 9, 0, 0, 1));
    // At 25 frames per second the minute changes at frame 60, which is 2 seconds and 10 frames, or
    // 00:00:02:10. The clip ends after 100 frames at 00:00:04:00.
    Times acrossMinute;
    AppendFrames(acrossMinute, 30, Moment(2002, 5, 7, 9, 3, 58));
    AppendFrames(acrossMinute, 30, Moment(2002, 5, 7, 9, 3, 59));
    AppendFrames(acrossMinute, 40, Moment(2002, 5, 7, 9, 4, 0));
    const Row rows[] = {
        {"minute step, one minute", 1, TenSeconds(), {Event(1, "00:00:00:00", "00:00:10:00")}},
        {"day step, one day", 2, TenSeconds(), {Event(1, "00:00:00:00", "00:00:10:00")}},
        {"minute step, next minute",
         1,
         acrossMinute,
         {Event(1, "00:00:00:00", "00:00:02:10"), Event(2, "00:00:02:10", "00:00:04:00")}},
        {"day step, past midnight",
         2,
         acrossMidnight,
         {Event(1, "00:00:00:00", "00:00:02:00"), Event(2, "00:00:02:00", "00:00:04:00")}},
        {"unknown step, one run", 5, acrossMidnight, {Event(1, "00:00:00:00", "00:00:04:01")}},
    };
    for (const Row& row : rows) {
        JobRun job;
        job.settings.step = row.step;
        EXPECT_EQ(job.run(row.times), JobOutcome::Finished) << row.name;
        EXPECT_EQ(job.script().events, row.events) << row.name;
    }
}

TEST(ScanJobCut, FramesWithoutTimeAndTheClipsEnds)
{
    struct Row {
        const char* name;
        Times times;
        std::vector<std::string> events;
    };
    // Builds a clip from pairs of a frame count and a time, where an empty time stands for frames
    // that carry none.
    const auto clip =
        [](std::initializer_list<std::pair<size_t, std::optional<SYSTEMTIME>>> parts) {
            Times times;
            for (const auto& [count, when] : parts) {
                AppendFrames(times, count, when);
            }
            return times;
        };
    const auto a = kNine;
    const auto b = SecondsAfter(kNine, 1);
    const auto c = SecondsAfter(kNine, 2);
    const std::optional<SYSTEMTIME> none;
    // A run ends at the first frame with another time or with none, and the next begins at the
    // next frame that has one. A run that begins on the last frame gives no event, so three single
    // frames give two events. A run that only reaches the last frame includes it: 30 equal frames
    // end at frame 30, written 00:00:01:05.
    const Row rows[] = {
        {"gap between runs",
         clip({{10, a}, {5, none}, {10, b}, {1, c}}),
         {Event(1, "00:00:00:00", "00:00:00:10"), Event(2, "00:00:00:15", "00:00:01:00")}},
        {"leading frames without time",
         clip({{3, none}, {5, a}, {1, b}}),
         {Event(1, "00:00:00:03", "00:00:00:08")}},
        {"last frame differs", clip({{10, a}, {1, b}}), {Event(1, "00:00:00:00", "00:00:00:10")}},
        {"whole clip one run", clip({{30, a}}), {Event(1, "00:00:00:00", "00:00:01:05")}},
        {"run ends at trailing gap",
         clip({{10, a}, {4, none}}),
         {Event(1, "00:00:00:00", "00:00:00:10")}},
        {"two frames of one time", clip({{2, a}}), {Event(1, "00:00:00:00", "00:00:00:02")}},
        {"single frame runs",
         clip({{1, a}, {1, b}, {1, c}}),
         {Event(1, "00:00:00:00", "00:00:00:01"), Event(2, "00:00:00:01", "00:00:00:02")}},
        {"no frame has a time", clip({{40, none}}), {}},
        {"only the last frame has a time", clip({{40, none}, {1, a}}), {}},
        {"one frame", clip({{1, a}}), {}},
        {"no frame", {}, {}},
    };
    for (const Row& row : rows) {
        JobRun job;
        EXPECT_EQ(job.run(row.times), JobOutcome::Finished) << row.name;
        const ScriptLines script = job.script();
        // The header is written before any frame is looked at, so a clip without runs still leaves
        // a complete script without events.
        EXPECT_EQ(script.header.size(), 14u) << row.name;
        EXPECT_EQ(script.events, row.events) << row.name;
        // The number after the last event must have no bitmap. For a clip without events that is
        // number 1.
        EXPECT_EQ(job.hasBitmap(static_cast<int>(row.events.size()) + 1), false) << row.name;
        if (!row.events.empty()) {
            EXPECT_TRUE(job.hasBitmap(static_cast<int>(row.events.size()))) << row.name;
        }
    }
}

// Timecodes come from elapsed time, not from counting 30 frames to a second. Frame 539 lies at 539
// * 1001 / 30000 = 17.985 seconds; the rest is about 29.5 frames and is written as 30, without a
// carry into the next second. Frame 540 lies at 18.018 seconds, about half a frame past 18,
// written as 01. Counting by 30 would give 17:29 and 18:00.
TEST(ScanJobCut, NtscClipGivesRealElapsedTimecodes)
{
    Times times;
    AppendFrames(times, 539, kNine);
    AppendFrames(times, 1, SecondsAfter(kNine, 1));
    AppendFrames(times, 1, SecondsAfter(kNine, 2));
    TimeTableClip clip(times, 30000.0 / 1001, 720, 480);
    JobRun job;
    EXPECT_EQ(job.run(clip), JobOutcome::Finished);
    const ScriptLines script = job.script();
    EXPECT_EQ(script.events, (std::vector<std::string>{Event(1, "00:00:00:00", "00:00:17:30"),
                                                       Event(2, "00:00:17:30", "00:00:18:01")}));
    ASSERT_EQ(script.header.size(), 14u);
    // Both areas end two lines above the frame height, 480 - 2 = 478. The clips of 576 lines give
    // 574.
    EXPECT_EQ(script.header[3], "Pixel_Area\t(2 478)");
    EXPECT_EQ(script.header[4], "Display_Area\t(0 2 719 478)");
}

TEST(ScanJobScript, HeaderCarriesTheJobsSettingsAndFrameSize)
{
    JobRun job;
    job.settings.pattern = "summer trip";
    // The script numbers colours from 1, so the settings 5 and 0 appear as 6 and 1 in the Color
    // line. The contrasts 7 and 15 are written unchanged.
    job.settings.color1 = 5;
    job.settings.color2 = 0;
    job.settings.contrast1 = 7;
    job.settings.contrast2 = 15;
    EXPECT_EQ(job.run(TenSeconds()), JobOutcome::Finished);

    const ScriptLines script = ReadScript(job.folder.file("summer trip.sst"));
    EXPECT_EQ(script.header, (std::vector<std::string>{
                                 "st_format\t2",
                                 "SubTitle\tOrlecto_summer trip",
                                 "Display_Start\tNon_Forced",
                                 "Pixel_Area\t(2 574)",
                                 "Display_Area\t(0 2 719 574)",
                                 "Color\t(6 1 3 4)",
                                 "Contrast\t(7 15 0 0)",
                                 "E2\t(0 0 0\t= = =)",
                                 "E1\t(255 0 0\t= = =)",
                                 "PA\t(0 0 0\t= = =)",
                                 "BG\t(255 255 255\t= = =)",
                                 "directory\t" + job.settings.targetdir,
                                 std::string(61, '#'),
                                 "SP_NUMBER\tSTART\tEND\tFILE_MAME",
                             }));
    // Stops the test here if events are missing, since the next line reads the third one.
    ASSERT_EQ(script.events.size(), 10u);
    EXPECT_EQ(script.events[2], Event(3, "00:00:02:00", "00:00:03:00", "summer trip"));
    EXPECT_TRUE(fs::exists(job.folder.file("summer trip.0010.bmp")));
}

TEST(ScanJobScript, ExistingScriptIsReplacedAndNumbersStartAtOne)
{
    JobRun job;
    {
        std::FILE* old = std::fopen(job.scriptPath().c_str(), "wb");
        ASSERT_NE(old, nullptr);
        // The old content is longer than the new script, so a job that wrote over it without
        // emptying the file would leave a tail of x behind the event.
        std::fputs(std::string(5000, 'x').c_str(), old);
        std::fclose(old);
    }
    Times times;
    AppendFrames(times, 5, kNine);
    AppendFrames(times, 1, SecondsAfter(kNine, 1));
    EXPECT_EQ(job.run(times), JobOutcome::Finished);
    const ScriptLines script = job.script();
    EXPECT_EQ(script.header.size(), 14u);
    EXPECT_EQ(script.events, std::vector<std::string>{Event(1, "00:00:00:00", "00:00:00:05")});
}

// The caption of a minute run shows 00 seconds and that of a day run
// midnight: the job's bitmap equals one drawn for that moment, and differs
// from one drawn for the first frame's own time.
TEST(ScanJobScript, CaptionShowsTheRunsTimeClearedBelowTheStep)
{
    struct Row {
        const char* name;
        int32_t step;
        SYSTEMTIME shown;
    };
    const Row rows[] = {
        {"minute", 1, Moment(2002, 5, 7, 9, 3, 0)},
        {"day", 2, Moment(2002, 5, 7, 0, 0, 0)},
    };
    for (const Row& row : rows) {
        JobRun job;
        job.settings.step = row.step;
        Times times;
        AppendFrames(times, 20, kNine);
        // The last frame is ten seconds later but in the same minute and day, so at both steps all
        // 21 frames form one run.
        AppendFrames(times, 1, SecondsAfter(kNine, 10));
        ASSERT_EQ(job.run(times), JobOutcome::Finished) << row.name;

        fixtures::TempDir expectedFolder;
        SettingsValues drawn = job.settings;
        drawn.targetdir = expectedFolder.path();
        // Draws a caption with the job's own settings into another folder, so that only the moment
        // shown can make a difference. The size must be that of the job's clip, because the files
        // are compared byte for byte.
        const auto draw = [&](const SYSTEMTIME& when, const char* name) {
            std::string caption;
            FormatCaption(drawn, when, caption);
            EXPECT_EQ(WriteSubpicture(drawn, 720, 576, caption, name), 1) << row.name;
            return ReadWholeFile(expectedFolder.file(name));
        };
        const std::string written = ReadWholeFile(job.folder.file("trip.0001.bmp"));
        // Guards the comparison below, which two empty texts would also pass.
        EXPECT_FALSE(written.empty()) << row.name;
        EXPECT_EQ(written, draw(row.shown, "cleared.bmp")) << row.name;
        // Shows that the caption really displays the cleared fields. Without this, the equality
        // above would hold even if the look left them out.
        EXPECT_NE(written, draw(kNine, "unchanged.bmp")) << row.name;
    }
}

TEST(ScanJobMessages, SmallClipsPostTheMessagesInOrder)
{
    const SYSTEMTIME a = kNine;
    const SYSTEMTIME b = SecondsAfter(kNine, 1);
    // Every WM_SCAN_ELAPSED carries the job's start clock, checked below;
    // the tables hold 0 in its place.
    const auto position = [](uintptr_t show, intptr_t frame) {
        // The first value is 1 where the window is to show the frame and 0 where the scan merely
        // passes it.
        return PostedMessage{WM_SCAN_POSITION, show, frame};
    };
    const auto elapsedAt = [](intptr_t frame) { return PostedMessage{WM_SCAN_ELAPSED, 0, frame}; };
    const auto done = [](uintptr_t number) { return PostedMessage{WM_SUBPICTURE_DONE, number, 0}; };
    const PostedMessage finished{WM_SCAN_FINISHED, 0, 0};
    struct Row {
        const char* name;
        Times times;
        std::vector<PostedMessage> messages;
    };
    // A pass shows its first frame, then posts a position and an elapsed message for each frame it
    // steps to. When the run is closed, it shows the run's last frame again and announces the
    // subpicture. A run that reaches the clip's end steps one past the last frame, so five frames
    // give a position 5. The next pass starts at the frame that ended the run, unless that is the
    // last frame.
    const Row rows[] = {
        {"two runs around a frame without time",
         {a, a, std::nullopt, b, b},
         {// first pass: the run of frames 0 and 1
          position(1, 0), elapsedAt(0), position(0, 1), elapsedAt(1), position(0, 2), elapsedAt(2),
          position(1, 1), done(1),
          // second pass: frame 2 has no time, then the run of frames 3 and 4 to the end
          position(1, 2), elapsedAt(2), position(0, 3), elapsedAt(3), position(0, 4), elapsedAt(4),
          position(0, 5), elapsedAt(5), position(1, 4), done(2), finished}},
        {"last frame of its own",
         {a, a, b},
         {position(1, 0), elapsedAt(0), position(0, 1), elapsedAt(1), position(0, 2), elapsedAt(2),
          position(1, 1), done(1), finished}},
        {"one frame", {a}, {position(1, 0), elapsedAt(0), finished}},
        {"no frame", {}, {finished}},
    };
    for (const Row& row : rows) {
        JobRun job;
        // The clock is read on both sides of the run, because the job's start time can only be
        // pinned between two readings.
        const uint32_t before = ProgramClockMs();
        EXPECT_EQ(job.run(row.times), JobOutcome::Finished) << row.name;
        const uint32_t after = ProgramClockMs();

        std::vector<PostedMessage> messages = job.target.messages();
        const auto elapsed = job.target.messagesOf(WM_SCAN_ELAPSED);
        // All elapsed messages must carry the same start time. The first one gives the value that
        // the others are compared with, before it is replaced by the tables' 0.
        const uintptr_t clock = elapsed.empty() ? 0 : elapsed.front().wParam;
        for (PostedMessage& posted : messages) {
            if (posted.message == WM_SCAN_ELAPSED) {
                EXPECT_EQ(posted.wParam, clock) << row.name;
                posted.wParam = 0;
            }
        }
        // A clip without frames posts no elapsed message, so there is no start time to check.
        if (!elapsed.empty()) {
            EXPECT_GE(clock, before) << row.name;
            EXPECT_LE(clock, after) << row.name;
        }
        EXPECT_EQ(messages, row.messages) << row.name;
        EXPECT_EQ(job.running, 0) << row.name;
    }
}

// The clip of the first message row, seen from the script: the frame without time belongs to
// neither event, so the first ends at frame 2 and the second starts at frame 3.
TEST(ScanJobMessages, SmallClipGivesItsTwoEvents)
{
    JobRun job;
    EXPECT_EQ(
        job.run(Times{kNine, kNine, std::nullopt, SecondsAfter(kNine, 1), SecondsAfter(kNine, 1)}),
        JobOutcome::Finished);
    EXPECT_EQ(job.script().events,
              (std::vector<std::string>{Event(1, "00:00:00:00", "00:00:00:02"),
                                        Event(2, "00:00:00:03", "00:00:00:05")}));
}

TEST(ScanJobMessages, PositionMessagesFollowTheFollowSetting)
{
    JobRun job;
    job.settings.follow = 0;
    job.run(Times{kNine, kNine, SecondsAfter(kNine, 1)});
    // With follow at 1, this clip's first frame and the last frame of its run would be posted with
    // 1. With follow at 0 these have to carry 0 as well.
    for (const PostedMessage& posted : job.target.messagesOf(WM_SCAN_POSITION)) {
        EXPECT_EQ(posted.wParam, 0u) << posted;
    }
}

TEST(ScanJobStop, StopLeavesTheFinishedEventsAndDropsTheOpenRun)
{
    struct Row {
        const char* name;
        PostedMessage stopAt;  // STOP is pressed when the job posts this
        std::vector<std::string> events;
    };
    // Runs of frames 0-9, 10-19 (then 5 frames without time) and 25-34,
    // and a last frame of its own.
    Times times;
    AppendFrames(times, 10, kNine);
    AppendFrames(times, 10, SecondsAfter(kNine, 1));
    AppendFrames(times, 5, std::nullopt);
    AppendFrames(times, 10, SecondsAfter(kNine, 2));
    // This frame's other time would close the run of frames 25 to 34, which the last row's stop at
    // frame 34 prevents.
    AppendFrames(times, 1, SecondsAfter(kNine, 3));
    const std::string first = Event(1, "00:00:00:00", "00:00:00:10");
    const std::string second = Event(2, "00:00:00:10", "00:00:00:20");
    // An open run is closed only when the scan steps past its last frame, so a stop at frame 34
    // loses the run of frames 25 to 34 although all its frames were seen. A stop at the message
    // for subpicture 2 comes after that run was closed, so its bitmap and event are still written.
    const Row rows[] = {
        {"before the first frame", {WM_SCAN_ELAPSED, 0, 0}, {}},
        {"inside the second run", {WM_SCAN_ELAPSED, 0, 15}, {first}},
        {"while a subpicture is written", {WM_SUBPICTURE_DONE, 2, 0}, {first, second}},
        {"while skipping frames without time", {WM_SCAN_ELAPSED, 0, 22}, {first, second}},
        {"on the last frame of a run", {WM_SCAN_ELAPSED, 0, 34}, {first, second}},
    };
    for (const Row& row : rows) {
        JobRun job;
        job.target.onPost = [&](const PostedMessage& posted) {
            // An elapsed message carries the job's start time, which the table cannot know, so it
            // is matched by its frame alone. The other kind is compared whole.
            const bool elapsed = posted.message == WM_SCAN_ELAPSED;
            if (posted.message == row.stopAt.message &&
                (elapsed ? posted.lParam == row.stopAt.lParam : posted == row.stopAt)) {
                job.running = 0;
            }
        };
        EXPECT_EQ(job.run(times), JobOutcome::Stopped) << row.name;
        EXPECT_EQ(job.script().events, row.events) << row.name;
        const int written = static_cast<int>(row.events.size());
        // A dropped run leaves neither an event nor a bitmap, so script and folder agree after a
        // stop.
        EXPECT_FALSE(job.hasBitmap(written + 1)) << row.name;
        EXPECT_EQ(job.target.count(WM_SCAN_FINISHED), 1) << row.name;
        EXPECT_EQ(job.target.messages().back(), (PostedMessage{WM_SCAN_FINISHED, 0, 0}))
            << row.name;
        EXPECT_EQ(job.target.count(WM_SUBPICTURE_DONE), written) << row.name;
    }
}

// The running flag is looked at after the header is written and before the first frame, so no
// position is posted, but the script exists and the end is still announced.
TEST(ScanJobStop, JobThatIsNotRunningWritesTheHeaderOnly)
{
    JobRun job;
    job.running = 0;
    EXPECT_EQ(job.run(TenSeconds()), JobOutcome::Stopped);
    const ScriptLines script = job.script();
    EXPECT_EQ(script.header.size(), 14u);
    EXPECT_TRUE(script.events.empty());
    EXPECT_EQ(job.target.messages(), (std::vector<PostedMessage>{{WM_SCAN_FINISHED, 0, 0}}));
}

TEST(ScanJobFailure, ClipThatCannotBeOpenedEndsTheJob)
{
    JobRun job;
    TimeTableClip clip(TenSeconds());
    clip.opens = false;
    EXPECT_EQ(job.run(clip), JobOutcome::ClipNotOpened);
    EXPECT_EQ(clip.openedPath, "/clips/tape 1.avi");
    // A clip that fails to open must not cost the user an earlier script of the same name, so the
    // script is created only after the clip is open.
    EXPECT_FALSE(fs::exists(job.scriptPath()));
    EXPECT_EQ(job.target.messages(), (std::vector<PostedMessage>{{WM_SCAN_FINISHED, 0, 0}}));
    EXPECT_EQ(job.running, 0);
}

TEST(ScanJobFailure, NoReceiverMeansNothingIsDone)
{
    JobRun job;
    TimeTableClip clip(TenSeconds());
    // The receiver is checked before anything else: the clip is not even asked to open. The
    // running flag is cleared all the same, as on the other ways out.
    ScanJob scan(job.settings, clip, nullptr, job.running);
    EXPECT_EQ(scan.Run(), JobOutcome::NoReceiver);
    EXPECT_TRUE(clip.openedPath.empty());
    EXPECT_FALSE(fs::exists(job.scriptPath()));
    EXPECT_EQ(job.running, 0);
}

TEST(ScanJobFailure, MissingTargetFolderIsReportedWithThePath)
{
    // Has to exist before the job runs, so that it records the box the job raises.
    ErrorBoxRecorder boxes;
    JobRun job;
    job.settings.targetdir = job.folder.file("not there");
    TimeTableClip clip(TenSeconds());
    EXPECT_EQ(job.run(clip), JobOutcome::ScriptNotCreated);
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringScriptCreate});
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot create the subtitle script " +
                                                      job.folder.file("not there") +
                                                      "/trip.sst: No such file or directory"});
    EXPECT_EQ(job.target.messages(), (std::vector<PostedMessage>{{WM_SCAN_FINISHED, 0, 0}}));
    // The clip was already open when the script could not be created, so this way out has to close
    // it too.
    EXPECT_FALSE(clip.isOpen());
    EXPECT_EQ(job.running, 0);
}

// A file-size limit smaller than the script's header: the header cannot be
// written. (The job writes through no link, so a link to /dev/full at the
// script's name would be refused before the header.)
TEST(ScanJobFailure, ScriptHeaderThatCannotBeWrittenEndsTheJob)
{
    ErrorBoxRecorder boxes;
    JobRun job;
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default a write past the file-size limit kills the process with SIGXFSZ. With the signal
    // ignored the write fails with EFBIG, the "File too large" in the expected text.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Lowers the soft limit and keeps the hard one, since an ordinary process could not raise a
    // lowered hard limit again.
    const rlimit tiny{100, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The outcome is kept and the limit lifted before any check runs, because the limit holds for
    // the whole process, including a test report written to a file.
    const JobOutcome outcome = job.run(TenSeconds());
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(outcome, JobOutcome::WriteFailed);
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringScriptWrite});
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Cannot write the subtitle script " + job.scriptPath() +
                                       ": File too large"});
    EXPECT_FALSE(job.hasBitmap(1));
    EXPECT_EQ(job.target.count(WM_SUBPICTURE_DONE), 0);
    EXPECT_EQ(job.target.count(WM_SCAN_FINISHED), 1);
}

// The second bitmap's name is taken by a folder when the job is about to
// write it: the job ends there, and the script lists the first bitmap only.
TEST(ScanJobFailure, SubpictureThatCannotBeWrittenEndsTheJob)
{
    ErrorBoxRecorder boxes;
    JobRun job;
    // The message for a subpicture is posted before its bitmap is written, which leaves time to
    // put the folder at its name.
    job.target.onPost = [&](const PostedMessage& posted) {
        if (posted == PostedMessage{WM_SUBPICTURE_DONE, 2, 0}) {
            fs::create_directory(job.folder.file("trip.0002.bmp"));
        }
    };
    EXPECT_EQ(job.run(TenSeconds()), JobOutcome::WriteFailed);
    // The bitmap comes before its event line, so a failed bitmap is never listed in the script.
    EXPECT_EQ(job.script().events,
              std::vector<std::string>{Event(1, "00:00:00:00", "00:00:01:00")});
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringSubpictureWrite});
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("trip.0002.bmp: Is a directory"), std::string::npos)
        << boxes.texts()[0];
    // Number 2 cannot be checked this way, because the folder at its name exists and would count
    // as a bitmap.
    EXPECT_FALSE(job.hasBitmap(3));
    // The second message is counted although its bitmap failed: it announces the drawing, not its
    // success.
    EXPECT_EQ(job.target.count(WM_SUBPICTURE_DONE), 2);
    EXPECT_EQ(job.target.count(WM_SCAN_FINISHED), 1);
}

// The disk fills up while the second bitmap is written: the job's open
// script descriptor is pointed at /dev/full, which refuses every write with
// ENOSPC, so the second event line cannot be written.
TEST(ScanJobFailure, EventLineThatCannotBeWrittenEndsTheJob)
{
    ErrorBoxRecorder boxes;
    JobRun job;
    const auto fillDiskUnderScript = [&] {
        const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(full, 0);
        bool found = false;
        // Each entry here is a link named after an open descriptor and pointing to its file, which
        // finds the job's script without any access to the job's members.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            // A link that cannot be read is passed over through the error code, where the other
            // overload would throw in the middle of the scan.
            std::error_code error;
            const fs::path target = fs::read_symlink(entry.path(), error);
            if (!error && target == job.scriptPath()) {
                // The job keeps its descriptor number, which from here on leads to /dev/full, so
                // its next write fails as on a full disk.
                ASSERT_GE(::dup2(full, std::stoi(entry.path().filename().string())), 0);
                found = true;
            }
        }
        ::close(full);
        // Without a match the job would run to its end, and the later checks would fail for a
        // reason hard to see.
        ASSERT_TRUE(found);
    };
    job.target.onPost = [&](const PostedMessage& posted) {
        if (posted == PostedMessage{WM_SUBPICTURE_DONE, 2, 0}) {
            fillDiskUnderScript();
        }
    };
    EXPECT_EQ(job.run(TenSeconds()), JobOutcome::WriteFailed);
    EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringScriptWrite});
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Cannot write the subtitle script " + job.scriptPath() +
                                       ": No space left on device"});
    // The first event is in the real file because its line was written out before the second
    // subpicture was announced. A job that held lines back until the end would lose it here.
    EXPECT_EQ(job.script().events,
              std::vector<std::string>{Event(1, "00:00:00:00", "00:00:01:00")});
    EXPECT_FALSE(job.hasBitmap(3));
    EXPECT_EQ(job.target.count(WM_SCAN_FINISHED), 1);
}

// The starter's wait before drawing (the batch command's font loading) comes
// once, before the first subpicture is drawn, also when a scan draws many;
// a scan without a run reaches it at the end, where the disc draws.
TEST(ScanJobDrawing, WaitsOnceBeforeTheFirstSubpicture)
{
    for (const bool withRuns : {true, false}) {
        JobRun job;
        job.settings.step = 0;
        // Times(250) is 250 frames without a recording time: as long as the other clip, but with
        // no run to draw.
        TimeTableClip clip(withRuns ? TenSeconds() : Times(250));
        int waits = 0;
        bool bitmapBeforeWait = false;
        ScanJob scan(job.settings, clip, &job.target, job.running);
        // Must be set before Run(), which is why the job is built here and not through
        // JobRun::run.
        scan.SetBeforeDrawing([&] {
            ++waits;
            // Looks at the folder from inside the wait: a bitmap that exists by then was drawn too
            // early.
            bitmapBeforeWait = job.hasBitmap(1);
        });
        EXPECT_EQ(scan.Run(), JobOutcome::Finished) << withRuns;
        EXPECT_EQ(waits, 1) << withRuns;
        EXPECT_FALSE(bitmapBeforeWait) << withRuns;
        // Ten runs give bitmap 10, so one wait has served ten drawings; the clip without runs has
        // none.
        EXPECT_EQ(job.hasBitmap(10), withRuns);
    }
}
