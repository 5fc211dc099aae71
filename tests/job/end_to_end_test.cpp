// SPDX-License-Identifier: GPL-3.0-or-later
// The scan job on its own thread, on real DV clips made by ffmpeg and dvgrab.
#include "job/processing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "job/script_text.h"
#include "job_test_support.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "res/string_table.h"
#include "tests/fixtures/avi_builder.h"
#include "tests/fixtures/avi_payloads.h"
#include "tests/fixtures/crafted_clip.h"
#include "tests/fixtures/dv_clip.h"

namespace fs = std::filesystem;
using fixtures::AviProducer;
using fixtures::ClockReading;
using fixtures::DvClipRecipe;
using fixtures::DvScene;
using fixtures::DvSystem;

namespace {

// Builds an event line in the form ReadScript returns it: number, start, end and bitmap name with
// tabs between and no CR LF. Times are hours, minutes, seconds and frames.
std::string Event(int number, const char* start, const char* end)
{
    return std::to_string(number) + '\t' + start + '\t' + end + '\t' + BitmapName("trip", number);
}

struct Finished {
    JobOutcome outcome = JobOutcome::NoReceiver;
    std::vector<PostedMessage> messages;
};

// Starts the job as the window does and waits, without blocking in Join(),
// for the thread to end.
Finished RunProcessing(const std::string& clip, const fixtures::TempDir& folder, int32_t step,
                       RecordingTarget& target, CProcessing& job)
{
    // The target, the settings and the running flag are set before Start(), since the new thread
    // may use them at once. The job belongs to the caller, who can therefore choose further
    // settings beforehand and clear running while the thread works.
    job.notifyWindow = &target;
    job.settings.source = clip;
    job.settings.targetdir = folder.path();
    job.settings.pattern = "trip";
    job.settings.step = step;
    job.running = 1;
    EXPECT_TRUE(job.Start());
    // A job that hangs leaves the loop after two minutes and is reported by the expectation below
    // it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (job.IsAlive() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(job.IsAlive());
    job.Join();
    // Read after Join(), when the thread can no longer add a message or change the outcome.
    return {job.Outcome(), target.messages()};
}

Finished RunProcessing(const std::string& clip, const fixtures::TempDir& folder, int32_t step)
{
    // The target is declared before the job and so outlives it, as the job keeps a pointer to it.
    RecordingTarget target;
    CProcessing job;
    return RunProcessing(clip, folder, step, target, job);
}

}  // namespace

// At 25 frames a second, frame 40 is 00:00:01:15 and frame 80 is 00:00:03:05. A run ends where the
// next frame no longer belongs to it, so the frames 40 to 49, which have no recording time, leave
// a gap between 00:00:01:15 and 00:00:02:00. By seconds, the last frame, 105, would be a run of
// its own and gets no event; by minutes or days it belongs to the last run, which therefore ends
// at frame 106, 00:00:04:06, and not at 00:00:04:05.
TEST(EndToEnd, MultiSceneClipAtEveryStep)
{
    struct Row {
        const char* name;
        AviProducer producer;
        // 0 starts a new run with each new second, 1 with each new minute and 2 with each new day.
        int32_t step;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"second, ffmpeg type 2",
         AviProducer::FfmpegType2,
         0,
         {Event(1, "00:00:00:00", "00:00:01:00"), Event(2, "00:00:01:00", "00:00:01:15"),
          Event(3, "00:00:02:00", "00:00:03:00"), Event(4, "00:00:03:00", "00:00:03:05"),
          Event(5, "00:00:03:05", "00:00:04:05")}},
        {"second, dvgrab type 1",
         AviProducer::DvgrabType1,
         0,
         {Event(1, "00:00:00:00", "00:00:01:00"), Event(2, "00:00:01:00", "00:00:01:15"),
          Event(3, "00:00:02:00", "00:00:03:00"), Event(4, "00:00:03:00", "00:00:03:05"),
          Event(5, "00:00:03:05", "00:00:04:05")}},
        {"minute",
         AviProducer::FfmpegType2,
         1,
         {Event(1, "00:00:00:00", "00:00:01:15"), Event(2, "00:00:02:00", "00:00:03:05"),
          Event(3, "00:00:03:05", "00:00:04:06")}},
        {"day",
         AviProducer::FfmpegType2,
         2,
         {Event(1, "00:00:00:00", "00:00:01:15"), Event(2, "00:00:02:00", "00:00:03:05"),
          Event(3, "00:00:03:05", "00:00:04:06")}},
    };
    for (const Row& row : rows) {
        const std::string& clip = fixtures::CachedDvClip(ThreeScenes(row.producer));
        // The row's name is printed with each check, because the rows share their expectations and
        // a failure would otherwise not tell which clip or step it came from.
        ASSERT_FALSE(clip.empty()) << row.name;
        fixtures::TempDir folder;
        const Finished finished = RunProcessing(clip, folder, row.step);
        EXPECT_EQ(finished.outcome, JobOutcome::Finished) << row.name;
        const ScriptLines script = ReadScript(folder.file("trip.sst"));
        EXPECT_EQ(script.events, row.events) << row.name;
        for (size_t number = 1; number <= row.events.size(); ++number) {
            const QImage bitmap(QString::fromStdString(folder.file(BitmapName("trip", number))));
            EXPECT_EQ(bitmap.size(), QSize(720, 576)) << row.name << " bitmap " << number;
        }
        // The number after the last event must have no bitmap. By seconds this also shows that the
        // lone frame 105 leaves no picture behind.
        EXPECT_FALSE(fs::exists(folder.file(BitmapName("trip", row.events.size() + 1))))
            << row.name;
        // The finishing message has to be the last one, after the script and the bitmaps are done.
        EXPECT_EQ(finished.messages.back(), (PostedMessage{WM_SCAN_FINISHED, 0, 0})) << row.name;
    }
}

// Colours are written one higher than they are set, 1 as 2 and 14 as 15, while contrasts are
// written as they are. The areas leave out two lines at the top and end two below the frame
// height: 576 gives 2 to 574.
TEST(EndToEnd, HeaderCarriesFrameSizeColoursContrastsAndFolder)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir folder;
    RecordingTarget target;
    CProcessing job;
    job.settings.color1 = 1;
    job.settings.color2 = 14;
    job.settings.contrast1 = 12;
    job.settings.contrast2 = 3;
    // RunProcessing sets source, folder, pattern and step and leaves the rest of the settings
    // alone, so the colours and contrasts chosen above reach the job.
    RunProcessing(clip, folder, 0, target, job);
    const ScriptLines script = ReadScript(folder.file("trip.sst"));
    // The count includes the column line, which ReadScript keeps with the header. It is asserted
    // because the lines below index into the vector.
    ASSERT_EQ(script.header.size(), 14u);
    EXPECT_EQ(script.header[1], "SubTitle\tOrlecto_trip");
    EXPECT_EQ(script.header[3], "Pixel_Area\t(2 574)");
    EXPECT_EQ(script.header[4], "Display_Area\t(0 2 719 574)");
    EXPECT_EQ(script.header[5], "Color\t(2 15 3 4)");
    EXPECT_EQ(script.header[6], "Contrast\t(12 3 0 0)");
    EXPECT_EQ(script.header[11], "directory\t" + folder.path());
}

// 541 frames at 30000/1001 per second: 539 in one minute, then one frame in
// each of two later minutes.
TEST(EndToEnd, NtscClipGivesRealElapsedTimecodes)
{
    DvClipRecipe recipe;
    recipe.system = DvSystem::Ntsc;
    recipe.scenes = {
        DvScene{539, ClockReading{2003, 8, 15, 14, 45, 30}},
        DvScene{1, ClockReading{2003, 8, 15, 14, 50, 0}},
        DvScene{1, ClockReading{2003, 8, 15, 14, 55, 0}},
    };
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir folder;
    EXPECT_EQ(RunProcessing(clip, folder, 1).outcome, JobOutcome::Finished);
    const ScriptLines script = ReadScript(folder.file("trip.sst"));
    // 539 frames last 539 * 1001 / 30000 = 17.985 seconds, and the fraction is 29.54 frames,
    // written as 30. 540 frames last 18.018 seconds, and the fraction of 0.54 frames is written as
    // 01. Counting 30 frames to the second would give 00:00:17:29 and 00:00:18:00 instead. The
    // third scene is the clip's last frame alone and gets no event.
    EXPECT_EQ(script.events, (std::vector<std::string>{Event(1, "00:00:00:00", "00:00:17:30"),
                                                       Event(2, "00:00:17:30", "00:00:18:01")}));
    ASSERT_EQ(script.header.size(), 14u);
    EXPECT_EQ(script.header[3], "Pixel_Area\t(2 478)");
    EXPECT_EQ(script.header[4], "Display_Area\t(0 2 719 478)");
    const QImage bitmap(QString::fromStdString(folder.file("trip.0001.bmp")));
    EXPECT_EQ(bitmap.size(), QSize(720, 480));
}

TEST(EndToEnd, ClipsOfNoneAndOneFrameGiveTheHeaderOnly)
{
    // With one frame, the first frame is also the last, and a last frame on its own makes no
    // event. Both clips still count as finished and leave a complete header.
    for (const uint32_t frames : {0u, 1u}) {
        fixtures::CraftedClipOptions options;
        options.frames = frames;
        fixtures::TempDir folder;
        const std::string clip = folder.file("clip.avi");
        ASSERT_TRUE(fixtures::CraftDvClip(options).WriteTo(clip));
        ErrorBoxRecorder boxes;  // frame 0 of an empty clip cannot be read
        EXPECT_EQ(RunProcessing(clip, folder, 0).outcome, JobOutcome::Finished) << frames;
        const ScriptLines script = ReadScript(folder.file("trip.sst"));
        EXPECT_EQ(script.header.size(), 14u) << frames;
        EXPECT_TRUE(script.events.empty()) << frames;
        EXPECT_FALSE(fs::exists(folder.file("trip.0001.bmp"))) << frames;
    }
}

// The headers of a 100-frame clip claim four billion frames. The job walks
// the frames the file could hold when opened (its size at 120000 bytes a
// frame): 100 for NTSC, 120 for PAL, whose frames 100 to 119 have no
// position and are shown as such once. STOP is pressed should it post a
// frame beyond those, so that a job walking the headers' count fails here
// at once instead of after billions of messages.
TEST(EndToEnd, HeaderClaimingFourBillionFramesWalksWhatTheFileHolds)
{
    struct Row {
        const char* name;
        DvSystem system;
        // The size decides this number: a PAL frame takes 144000 bytes, so 100 of them fill the
        // room of 120 frames at 120000 bytes, while 100 NTSC frames fill that of 100.
        intptr_t held;
        std::vector<int> boxes;
    };
    const Row rows[] = {{"NTSC", DvSystem::Ntsc, 100, {}},
                        {"PAL", DvSystem::Pal, 120, {kStringFramePosition}}};
    for (const Row& row : rows) {
        fixtures::CraftedClipOptions options;
        options.system = row.system;
        options.frames = 100;
        fixtures::CraftedClip made = fixtures::CraftDvClip(options);
        // Only the count in the stream header changes, to 4294967295; the 100 frames and the size
        // of the file stay as they were made.
        fixtures::StoreLe32(made.bytes, made.strh + 8 + fixtures::kStrhLength, 0xFFFFFFFF);
        fixtures::TempDir folder;
        const std::string clip = folder.file("clip.avi");
        ASSERT_TRUE(made.WriteTo(clip)) << row.name;
        ErrorBoxRecorder boxes;
        RecordingTarget target;
        CProcessing job;
        intptr_t lastFrame = -1;
        // The handler runs on the job's thread. lastFrame needs no lock, because the test reads it
        // only after RunProcessing has joined that thread.
        target.onPost = [&](const PostedMessage& posted) {
            if (posted.message == WM_SCAN_POSITION) {
                // The highest number is kept, not the latest, because the job goes back to post
                // the last frame of a run once the run is over.
                lastFrame = std::max(lastFrame, posted.lParam);
                if (posted.lParam > row.held) {
                    job.running = 0;
                }
            }
        };
        const Finished finished = RunProcessing(clip, folder, 2, target, job);
        EXPECT_EQ(finished.outcome, JobOutcome::Finished) << row.name;
        EXPECT_EQ(lastFrame, row.held) << row.name;
        // Twenty PAL frames cannot be read, yet a single box is expected for them. NTSC must show
        // none.
        EXPECT_EQ(boxes.numbers(), row.boxes) << row.name;
        // Frames 0 to 99 were recorded on one day.
        const ScriptLines script = ReadScript(folder.file("trip.sst"));
        // At the day step the frames of one day form one run, so a second event or bitmap could
        // only come from frames the file does not hold.
        ASSERT_EQ(script.events.size(), 1u) << row.name;
        EXPECT_TRUE(fs::exists(folder.file("trip.0001.bmp"))) << row.name;
        EXPECT_FALSE(fs::exists(folder.file("trip.0002.bmp"))) << row.name;
    }
}

// STOP is pressed when the job reports frame 60, inside the run of frames
// 50 to 74: the script keeps the two runs before it.
TEST(EndToEnd, StopDuringARunKeepsTheEventsBeforeIt)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir folder;
    RecordingTarget target;
    CProcessing job;
    target.onPost = [&](const PostedMessage& posted) {
        // The handler is called inside the job's own post, so running is already 0 when the job
        // goes on from frame 60.
        if (posted.message == WM_SCAN_POSITION && posted.lParam == 60) {
            job.running = 0;
        }
    };
    const Finished finished = RunProcessing(clip, folder, 0, target, job);
    EXPECT_EQ(finished.outcome, JobOutcome::Stopped);
    // The run that STOP interrupts is dropped whole: it gets neither an event line nor a third
    // bitmap, so script and pictures still agree.
    EXPECT_EQ(ReadScript(folder.file("trip.sst")).events,
              (std::vector<std::string>{Event(1, "00:00:00:00", "00:00:01:00"),
                                        Event(2, "00:00:01:00", "00:00:01:15")}));
    EXPECT_FALSE(fs::exists(folder.file("trip.0003.bmp")));
    // A stopped job reports its end just as a finished one does, once and as its last message. The
    // window can rely on it in both cases.
    EXPECT_EQ(target.count(WM_SCAN_FINISHED), 1);
    EXPECT_EQ(finished.messages.back(), (PostedMessage{WM_SCAN_FINISHED, 0, 0}));
    EXPECT_EQ(job.running, 0);
}

// Everything the job posts for a small real clip: two runs of one second
// (frames 0-24 and 25-29) and a last frame of its own, 30.
TEST(EndToEnd, SmallClipPostsTheMessagesInOrder)
{
    DvClipRecipe recipe;
    recipe.scenes = {DvScene{30, ClockReading{2003, 8, 15, 14, 45, 30}},
                     DvScene{1, ClockReading{2004, 1, 1, 0, 0, 0}}};
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir folder;
    const Finished finished = RunProcessing(clip, folder, 0);
    ASSERT_FALSE(finished.messages.empty());

    std::vector<PostedMessage> expected;
    uintptr_t clock = 0;
    // The value in the elapsed messages is not known beforehand. It is taken from the first of
    // them, and the comparison at the end then demands the same value in the others.
    for (const PostedMessage& posted : finished.messages) {
        if (posted.message == WM_SCAN_ELAPSED) {
            clock = posted.wParam;
            break;
        }
    }
    // A frame the job reads gives two messages, its position and then the elapsed time. The first
    // number of the position is 1 for the frame that opens a run and 0 for those read to find its
    // end.
    const auto step = [&](uintptr_t show, intptr_t frame) {
        expected.push_back({WM_SCAN_POSITION, show, frame});
        expected.push_back({WM_SCAN_ELAPSED, clock, frame});
    };
    step(1, 0);
    for (intptr_t frame = 1; frame <= 25; ++frame) {
        step(0, frame);
    }
    // Frame 25 has ended the first run, so the job goes back to frame 24, the run's last, and
    // reports subpicture 1. Then it posts frame 25 a second time, now as the opening of the second
    // run. These two position messages for run ends have no elapsed message after them.
    expected.push_back({WM_SCAN_POSITION, 1, 24});
    expected.push_back({WM_SUBPICTURE_DONE, 1, 0});
    step(1, 25);
    for (intptr_t frame = 26; frame <= 30; ++frame) {
        step(0, frame);
    }
    // Frame 30 ends the second run at 29. Being the last frame it opens no run, so no further
    // position follows and the job finishes.
    expected.push_back({WM_SCAN_POSITION, 1, 29});
    expected.push_back({WM_SUBPICTURE_DONE, 2, 0});
    expected.push_back({WM_SCAN_FINISHED, 0, 0});
    EXPECT_EQ(finished.messages, expected);
}

TEST(EndToEnd, MissingTargetFolderEndsTheJobWithOneBox)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir base;
    ErrorBoxRecorder boxes;
    RecordingTarget target;
    CProcessing job;
    // The job is set up by hand, because RunProcessing takes its folder from a TempDir, which
    // exists.
    job.notifyWindow = &target;
    job.settings.source = clip;
    // Only the name is formed here; the folder itself is never created.
    job.settings.targetdir = base.file("gone");
    job.settings.pattern = "trip";
    job.running = 1;
    ASSERT_TRUE(job.Start());
    while (job.IsAlive()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    job.Join();
    EXPECT_EQ(job.Outcome(), JobOutcome::ScriptNotCreated);
    // The message gives the full path of the script and the system's own reason, so the user can
    // see which folder is missing.
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"Cannot create the subtitle script " + base.file("gone") +
                                       "/trip.sst: No such file or directory"});
    // No position message may come before the end: the job gives up before it reports a frame.
    EXPECT_EQ(target.messages(), (std::vector<PostedMessage>{{WM_SCAN_FINISHED, 0, 0}}));
}
