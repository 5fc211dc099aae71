// SPDX-License-Identifier: GPL-3.0-or-later
// The disc output without its programs: one message names the packages, no
// clip is encoded, and the run's other outputs are written all the same.
#include "job/dvd_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "job/output_formats.h"
#include "job/scan_job.h"
#include "job_test_support.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"
#include "res/string_table.h"

namespace {

// PATH set to one empty folder while it lives.
class PathWithoutPrograms {
public:
    // Members are built before this body runs, so the folder of m_empty already exists when PATH
    // is pointed at it. The old value is kept as a string of its own, because the pointer from
    // getenv may no longer hold once setenv has changed the variable.
    PathWithoutPrograms()
    {
        const char* path = std::getenv("PATH");
        m_saved = path != nullptr ? path : "";
        setenv("PATH", m_empty.path().c_str(), 1);
    }
    // This body runs before the members are destroyed, so PATH names the old folders again before
    // m_empty goes away.
    ~PathWithoutPrograms() { setenv("PATH", m_saved.c_str(), 1); }
    // A copy would carry its own folder and put PATH back a second time, at a moment nobody
    // expects.
    PathWithoutPrograms(const PathWithoutPrograms&) = delete;
    PathWithoutPrograms& operator=(const PathWithoutPrograms&) = delete;

private:
    fixtures::TempDir m_empty;
    std::string m_saved;
};

}  // namespace

TEST(DvdOutput, MissingProgramsAreNamedOnceAndTheOtherOutputsWritten)
{
    struct Row {
        int32_t formats;
        const char* text;
    };
    const Row rows[] = {
        {kFormatSst | kFormatChapters | kFormatDvd,
         "No DVD is made: dvdauthor is not installed (install the package dvdauthor). The other "
         "outputs are written."},
        {kFormatSst | kFormatChapters | kFormatIso,
         "No DVD is made: dvdauthor and genisoimage are not installed (install the packages "
         "dvdauthor and genisoimage). The other outputs are written."},
    };
    for (const Row& row : rows) {
        fixtures::TempDir folder;
        SettingsValues settings;
        settings.targetdir = folder.path();
        settings.pattern = "tape";
        settings.formats = EffectiveFormats(row.formats);
        std::vector<std::optional<SYSTEMTIME>> times;
        // 30 frames at the clip's default 25 per second last 1.2 seconds. The second recording,
        // two hours later, therefore starts at 00:00:01.200, the time the second chapter must
        // show.
        AppendFrames(times, 30, Moment(2003, 8, 15, 9, 0, 0));
        AppendFrames(times, 30, Moment(2003, 8, 15, 11, 0, 0));
        TimeTableClip clip(times);
        RecordingTarget target;
        std::atomic<int> running{1};
        ErrorBoxRecorder boxes;
        JobOutcome outcome;
        {
            // The inner block ends the PATH change with the run, so the checks below work under
            // the usual environment.
            const PathWithoutPrograms path;
            outcome = ScanJob(settings, clip, &target, running).Run();
        }
        // The missing disc alone turns the outcome into WriteFailed, even though the script,
        // bitmaps and chapters are complete.
        EXPECT_EQ(outcome, JobOutcome::WriteFailed) << row.formats;
        EXPECT_EQ(boxes.numbers(), std::vector<int>{kStringProgramMissing});
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{row.text});
        EXPECT_EQ(target.count(WM_JOB_STAGE), 0) << "nothing was encoded";
        EXPECT_EQ(target.count(WM_SCAN_FINISHED), 1);
        EXPECT_TRUE(std::filesystem::exists(folder.file("tape.0002.bmp")));
        EXPECT_NE(ReadWholeFile(folder.file("tape.sst")).find("tape.0002.bmp"), std::string::npos);
        EXPECT_NE(ReadWholeFile(folder.file("tape.chapters.txt")).find("CHAPTER02=00:00:01.200"),
                  std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(folder.file("tape.dvd")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("tape.iso")));
    }
}

TEST(DvdOutput, ProgramsAreFoundOnPath)
{
    // A shell is taken as present on the test machine; this check needs the real PATH, so no
    // PathWithoutPrograms may be alive here.
    EXPECT_TRUE(ProgramOnPath("sh"));
    EXPECT_FALSE(ProgramOnPath("orlecto-no-such-program"));
}
