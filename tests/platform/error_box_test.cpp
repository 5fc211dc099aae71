// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "res/string_table.h"

// Checks what reaches the handler behind the error boxes: the string number and the finished text.
// An ErrorBoxRecorder takes the boxes over for as long as it lives, so tests that create one read
// numbers and texts back in the order of the calls. Tests without one capture stderr and see what
// the default handler prints.
TEST(ErrorBox, RecorderSeesNumberAndTextFromAnyThread)
{
    ErrorBoxRecorder recorder;
    ShowErrorBox(kStringIndex);
    std::thread worker([] { ShowErrorBox(kStringFrameRead); });
    // Joining here makes sure that the worker's box is recorded before the lists are read, and
    // fixes the order as 107, then 109.
    worker.join();

    EXPECT_EQ(recorder.numbers(), (std::vector<int>{107, 109}));
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{"Index read error", "Frame read error"}));
}

TEST(ErrorBox, ArgumentAndReasonReplaceThePlaceholders)
{
    ErrorBoxRecorder recorder;
    ShowErrorBox(kStringSubpictureWrite, "/tmp/trip.0001.bmp", ENOSPC);
    // A name that holds the placeholder itself is taken as it stands.
    ShowErrorBox(kStringScriptCreate, "/tmp/%s.sst", EACCES);
    EXPECT_EQ(recorder.texts(),
              (std::vector<std::string>{
                  "Cannot write the subpicture file /tmp/trip.0001.bmp: No space left on device",
                  "Cannot create the subtitle script /tmp/%s.sst: Permission denied"}));
}

TEST(ErrorBox, UnknownNumberShowsEmptyText)
{
    ErrorBoxRecorder recorder;
    // The box is still recorded, with an empty text in place of a string that the table lacks.
    ShowErrorBox(99999);
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{""}));
}

TEST(ErrorBox, DefaultHandlerPrintsCaptionAndText)
{
    // No recorder is created here, since one would take the box away from the default handler.
    testing::internal::CaptureStderr();
    ShowErrorBox(kStringNotRiffAvi);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error! This file is not RIFF AVI\n");
}

TEST(ErrorBox, RecorderRestoresThePreviousHandler)
{
    ErrorBoxRecorder outer;
    {
        ErrorBoxRecorder inner;
        ShowErrorBox(kStringNotDv);
        EXPECT_EQ(inner.numbers(), std::vector<int>{104});
    }
    ShowErrorBox(kStringNoMemory);
    // The inner recorder is gone by now. The outer one holds 108 alone, so box 104 went to the
    // inner one and was not passed on.
    EXPECT_EQ(outer.numbers(), std::vector<int>{108});
}

// The second line of a box about a file: the system's reason before the
// reader's hint, the path alone when neither is known; the batch prints both
// lines under the caption.
TEST(ErrorBox, FileFaultGoesOnASecondLine)
{
    ErrorBoxRecorder recorder;
    ShowFileErrorBox(kStringAviHeader, FileFault{"/home/u/clip.avi", ENOENT, "ignored"});
    ShowFileErrorBox(kStringAviHeader, FileFault{"/home/u/clip.avi", 0, "the file is empty"});
    ShowFileErrorBox(kStringNotRiffAvi, FileFault{"/home/u/clip.avi", 0, {}});
    EXPECT_EQ(recorder.texts(),
              (std::vector<std::string>{
                  "AVI header read error\n/home/u/clip.avi: No such file or directory",
                  "AVI header read error\n/home/u/clip.avi: the file is empty",
                  "This file is not RIFF AVI\n/home/u/clip.avi"}));
    EXPECT_EQ(recorder.numbers(), (std::vector<int>{105, 105, 103}));
}

TEST(ErrorBox, DefaultHandlerPrintsTheSecondLineOnALineOfItsOwn)
{
    testing::internal::CaptureStderr();
    ShowFileErrorBox(kStringIndex, FileFault{"/tmp/cut.avi", 0, "the file ends before its index"});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error! Index read error\n/tmp/cut.avi: the file ends before its index\n");
}
