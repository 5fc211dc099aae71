// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/error_box.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

#include "res/string_table.h"

TEST(ErrorBox, RecorderSeesNumberAndTextFromAnyThread)
{
    ErrorBoxRecorder recorder;
    ShowErrorBox(kStringIndex);
    std::thread worker([] { ShowErrorBox(kStringFrameRead); });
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
    ShowErrorBox(99999);
    EXPECT_EQ(recorder.texts(), (std::vector<std::string>{""}));
}

TEST(ErrorBox, DefaultHandlerPrintsCaptionAndText)
{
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
    EXPECT_EQ(outer.numbers(), std::vector<int>{108});
}
