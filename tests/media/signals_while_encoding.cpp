// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/media/signals_while_encoding.h"

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/job/job_test_support.h"

// Runs the batch command once for each signal on the same cached clip, then compares the exit
// status, the complete list of files left and the number of events in the script. It returns void
// because the ASSERT below needs that; a failed ASSERT leaves this function only, not the calling
// test.
void ExpectSignalsWhileEncodingLeaveOnlyTheScript(const std::string& formats,
                                                  const std::string& startedFile)
{
    const std::string& clip =
        fixtures::CachedDvClip(ThreeScenes(fixtures::AviProducer::FfmpegType2));
    ASSERT_FALSE(clip.empty());
    const batch_test::SettingsFile settings;
    // A shell reports 128 plus the signal's number: SIGINT is 2 and gives 130, SIGTERM is 15 and
    // gives 143.
    for (const auto& [signal, status] : {std::pair{SIGINT, 130}, std::pair{SIGTERM, 143}}) {
        fixtures::TempDir out;
        const batch_test::BatchRun run = batch_test::RunBatchSignalledOnceFileExists(
            {"--format", batch_test::Q(formats), batch_test::Q(clip),
             batch_test::Q(out.file("tape.sst"))},
            out.file(startedFile), signal);
        EXPECT_EQ(run.exitCode, status) << run.err;
        EXPECT_EQ(batch_test::FileNames(out.path()),
                  (std::vector<std::string>{"tape.0001.bmp", "tape.0002.bmp", "tape.0003.bmp",
                                            "tape.0004.bmp", "tape.0005.bmp", "tape.sst"}))
            << run.err;
        EXPECT_EQ(batch_test::EventLines(out.file("tape.sst")).size(), 5u);
    }
}
