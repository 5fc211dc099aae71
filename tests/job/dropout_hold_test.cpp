// SPDX-License-Identifier: GPL-3.0-or-later
// A run holds its caption over a short dropout: frames without recording
// time (or unreadable) inside a scene.
#include "job/scan_job.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <regex>
#include <set>

#include "job/output_formats.h"
#include "job/processing.h"
#include "job/script_text.h"
#include "job_test_support.h"
#include "platform/window_messages.h"

namespace {

using Times = std::vector<std::optional<SYSTEMTIME>>;

const SYSTEMTIME kA = Moment(2003, 8, 15, 14, 45, 30);
const SYSTEMTIME kB = Moment(2003, 8, 15, 14, 45, 31);
const SYSTEMTIME kC = Moment(2003, 8, 15, 14, 45, 32);

// The timecode of a frame at 25 frames per second.
std::string At(uint32_t frame)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u:%02u", frame / 90000, frame / 1500 % 60,
                  frame / 25 % 60, frame % 25);
    return text;
}

std::string Event(int number, uint32_t start, uint32_t end)
{
    return std::to_string(number) + '\t' + At(start) + '\t' + At(end) + '\t' +
           BitmapName("trip", number);
}

Times Frames(std::initializer_list<std::pair<size_t, std::optional<SYSTEMTIME>>> parts)
{
    Times times;
    for (const auto& [count, when] : parts) {
        AppendFrames(times, count, when);
    }
    return times;
}

// A table clip whose frames in `unreadable` cannot be read at all.
class DropoutClip : public TimeTableClip {
public:
    DropoutClip(Times times, std::set<uint32_t> unreadable)
        : TimeTableClip(std::move(times)), m_unreadable(std::move(unreadable))
    {
    }
    bool RecordingTime(uint32_t frame, SYSTEMTIME& when) override
    {
        m_lastUnreadable = m_unreadable.count(frame) != 0;
        return !m_lastUnreadable && TimeTableClip::RecordingTime(frame, when);
    }
    bool LastFrameUnreadable() const override { return m_lastUnreadable; }

private:
    std::set<uint32_t> m_unreadable;
    bool m_lastUnreadable = false;
};

struct HoldRun {
    fixtures::TempDir folder;
    SettingsValues settings;
    RecordingTarget target;
    std::atomic<int> running{1};
    JobCounts counts;

    explicit HoldRun(int32_t hold)
    {
        settings.source = "tape.avi";
        settings.targetdir = folder.path();
        settings.pattern = "trip";
        settings.holdframes = hold;
    }
    std::vector<std::string> events(ScanClip& clip)
    {
        ScanJob job(settings, clip, &target, running);
        EXPECT_EQ(job.Run(), JobOutcome::Finished);
        counts = job.Counts();
        return ReadScript(folder.file("trip.sst")).events;
    }
};

}  // namespace

// Holds of 0, 1, 5 and 250 frames over dropouts of 1, 5 and 251 frames: in
// the same second, before a new second, and at the clip's end.
TEST(DropoutHold, StretchesUpToTheHoldBelongToTheRunBefore)
{
    for (const uint32_t dropout : {1u, 5u, 251u}) {
        for (const int32_t hold : {0, 1, 5, 250}) {
            const bool held = dropout <= uint32_t(hold);
            const uint32_t after = 10 + dropout;  // the first frame after the dropout
            const std::string name =
                "dropout " + std::to_string(dropout) + ", hold " + std::to_string(hold);
            {
                HoldRun run(hold);
                TimeTableClip clip(Frames({{10, kA}, {dropout, {}}, {10, kA}, {10, kB}, {1, kC}}));
                const std::vector<std::string> expected =
                    held ? std::vector{Event(1, 0, after + 10), Event(2, after + 10, after + 20)}
                         : std::vector{Event(1, 0, 10), Event(2, after, after + 10),
                                       Event(3, after + 10, after + 20)};
                EXPECT_EQ(run.events(clip), expected) << name << ", same second";
            }
            {
                HoldRun run(hold);
                TimeTableClip clip(Frames({{10, kA}, {dropout, {}}, {10, kB}, {1, kC}}));
                const std::vector<std::string> expected =
                    held ? std::vector{Event(1, 0, after), Event(2, after, after + 10)}
                         : std::vector{Event(1, 0, 10), Event(2, after, after + 10)};
                EXPECT_EQ(run.events(clip), expected) << name << ", new second";
            }
            {
                HoldRun run(hold);
                TimeTableClip clip(Frames({{10, kA}, {dropout, {}}}));
                EXPECT_EQ(run.events(clip), std::vector{Event(1, 0, held ? after : 10)})
                    << name << ", clip's end";
            }
        }
    }
}

// The holds of a run are counted once, at the frames the run takes in or at
// those the next pass skips; positions are posted for every frame stepped to.
TEST(DropoutHold, UnreadableFramesAreHeldAndCountedOnce)
{
    struct Row {
        const char* name;
        int32_t hold;
        std::vector<std::string> events;
    };
    const Row rows[] = {
        {"held", 3, {Event(1, 0, 23), Event(2, 23, 33)}},
        {"too long to hold", 2, {Event(1, 0, 10), Event(2, 13, 23), Event(3, 23, 33)}},
    };
    for (const Row& row : rows) {
        HoldRun run(row.hold);
        DropoutClip clip(Frames({{10, kA}, {3, kA}, {10, kA}, {10, kB}, {1, kC}}), {10, 11, 12});
        EXPECT_EQ(run.events(clip), row.events) << row.name;
        EXPECT_EQ(run.counts.unreadableFrames, 3u) << row.name;
        std::vector<intptr_t> stepped;
        for (const PostedMessage& posted : run.target.messagesOf(WM_SCAN_POSITION)) {
            if (posted.wParam == 0) {
                stepped.push_back(posted.lParam);
            }
        }
        std::vector<intptr_t> everyFrame(33);
        std::iota(everyFrame.begin(), everyFrame.end(), 1);
        EXPECT_EQ(stepped, everyFrame) << row.name;
    }
}

// A stop while the run steps over its dropout drops the open run.
TEST(DropoutHold, StopInsideAHeldStretchDropsTheRun)
{
    HoldRun run(5);
    run.target.onPost = [&run](const PostedMessage& posted) {
        if (posted.message == WM_SCAN_POSITION && posted.wParam == 0 && posted.lParam == 12) {
            run.running = 0;
        }
    };
    TimeTableClip clip(Frames({{10, kA}, {4, {}}, {10, kA}, {1, kB}}));
    ScanJob job(run.settings, clip, &run.target, run.running);
    EXPECT_EQ(job.Run(), JobOutcome::Stopped);
    EXPECT_TRUE(ReadScript(run.folder.file("trip.sst")).events.empty());
    EXPECT_EQ(run.target.count(WM_SUBPICTURE_DONE), 0);
}

namespace {

// The times of every cue or subpicture a text output lists, in order.
std::vector<std::string> TimesIn(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    const std::regex times(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), times);
         it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    return found;
}

}  // namespace

// On a real clip whose scenes are parted by ten frames of a clock that read
// 2069, a hold of ten frames carries the second run's caption to the next
// scene in every output; a hold of nine changes nothing.
TEST(DropoutHold, EveryOutputFollowsOnARealClip)
{
    const std::string& clip = fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    struct Row {
        int32_t hold;
        uint32_t secondRunEnd;
    };
    for (const Row row : {Row{9, 40}, Row{10, 50}}) {
        fixtures::TempDir folder;
        CProcessing job;
        RecordingTarget target;
        job.notifyWindow = &target;
        job.settings.source = clip;
        job.settings.targetdir = folder.path();
        job.settings.pattern = "trip";
        job.settings.formats = kAllFormats;
        job.settings.holdframes = row.hold;
        job.running = 1;
        ASSERT_TRUE(job.Start());
        job.Join();
        ASSERT_EQ(job.Outcome(), JobOutcome::Finished);
        const std::string name = "hold " + std::to_string(row.hold);
        EXPECT_EQ(ReadScript(folder.file("trip.sst")).events,
                  (std::vector{Event(1, 0, 25), Event(2, 25, row.secondRunEnd), Event(3, 50, 75),
                               Event(4, 75, 80), Event(5, 80, 105)}))
            << name;
        const std::string end = row.hold == 10 ? "00:00:02" : "00:00:01";
        const std::string fraction = row.hold == 10 ? "000" : "600";
        EXPECT_EQ(TimesIn(ReadWholeFile(folder.file("trip.srt")), "\\d\\d:\\d\\d:\\d\\d,\\d+")[3],
                  end + "," + fraction)
            << name;
        EXPECT_EQ(TimesIn(ReadWholeFile(folder.file("trip.vtt")), "\\d\\d:\\d\\d:\\d\\d\\.\\d+")[3],
                  end + "." + fraction)
            << name;
        const std::string spumux = ReadWholeFile(folder.file("trip.spumux.xml"));
        // A subpicture's end is listed a hundredth before the next frame's
        // start, which spumux's rounding of the length brings back to it.
        EXPECT_NE(spumux.find(row.hold == 10 ? "end=\"00:00:01.99\"" : "end=\"00:00:01.59\""),
                  std::string::npos)
            << name << "\n" << spumux;
    }
}
