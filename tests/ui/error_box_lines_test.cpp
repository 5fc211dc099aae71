// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes about a file, as the window shows them and the batch command
// prints them: the message's own text, and on a second line the file's path
// and why, unless the message names the file itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "reader/dv_avi_file.h"
#include "tests/batch/batch_run.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"

namespace fs = std::filesystem;
using batch_test::Q;
using batch_test::RunBatch;
using window_test::SettingsOnDisk;
using window_test::WaitUntil;
using window_test::Window;

namespace {

const std::string kNotAClip =
    "This file is not a DV clip: it is neither AVI, raw DV, QuickTime nor Matroska\n";

struct ClipCase {
    const char* name;
    std::string clip;
    std::string box;        // what the window shows, whole
    std::string batchSays;  // a part of what the batch command prints
};

// The AVI cut inside its frames, with the index that follows them gone.
std::string CutAvi(const fixtures::TempDir& dir)
{
    const std::string path = dir.file("cut.avi");
    fs::copy_file(fixtures::CachedDvClip(fixtures::DvClipRecipe{}), path);
    fs::resize_file(path, fs::file_size(path) / 2);
    return path;
}

std::vector<ClipCase> ClipCases(const fixtures::TempDir& dir)
{
    std::ofstream(dir.file("empty.avi"));
    std::ofstream(dir.file("notes.txt")) << "not a folder";
    fs::create_directory(dir.file("folder.avi"));
    const std::string cut = CutAvi(dir);
    const auto cannotOpen = [](const std::string& path, const std::string& reason) {
        return ClipCase{"", path, "This file cannot be opened\n" + path + ": " + reason,
                        "orlecto-batch: cannot open the clip '" + path + "': " + reason + "\n"};
    };
    std::vector<ClipCase> cases = {
        {"zero-byte clip", dir.file("empty.avi"), kNotAClip + "empty.avi: the file is empty",
         "Error! " + kNotAClip + "empty.avi: the file is empty\n"},
        cannotOpen(dir.file("none.avi"), "No such file or directory"),
        cannotOpen(dir.file("folder.avi"), "Is a directory"),
        cannotOpen(dir.file("notes.txt/clip.avi"), "Not a directory"),
        {"truncated AVI", cut, "Index read error\n" + cut + ": the file ends before its index",
         "Error! Index read error\n" + cut + ": the file ends before its index\n"},
    };
    cases[1].name = "missing clip";
    cases[2].name = "folder at the clip's name";
    cases[3].name = "clip under a regular file";
    return cases;
}

}  // namespace

// The batch command checks that it can open the clip before it starts, and
// says why in a line of its own, which already names the file and the reason.
TEST(ErrorBoxLines, ClipsThatCannotBeUsed)
{
    SettingsOnDisk disk;
    fixtures::TempDir dir;
    for (const ClipCase& row : ClipCases(dir)) {
        {
            Window window;
            disk.boxes.clear();
            EXPECT_FALSE(window.openClip(row.clip)) << row.name;
            EXPECT_EQ(disk.boxes.texts(), std::vector<std::string>{row.box}) << row.name;
        }
        const auto run = RunBatch({Q(row.clip), Q(dir.file("trip.sst"))});
        EXPECT_EQ(run.exitCode, 1) << row.name;
        EXPECT_NE(run.err.find(row.batchSays), std::string::npos) << row.name << ": " << run.err;
    }
}

// A reader read that meets the end of a clip that shrank after it was opened
// says where the file ends.
TEST(ErrorBoxLines, AFrameCutOffAfterTheOpening)
{
    SettingsOnDisk disk;
    fixtures::TempDir dir;
    const std::string clip = dir.file("shrunk.avi");
    fs::copy_file(fixtures::CachedDvClip(fixtures::DvClipRecipe{}), clip);
    DvAviFile reader;
    ASSERT_TRUE(reader.Open(clip));
    const auto at = reader.FramePosition(3);
    ASSERT_TRUE(at);
    fs::resize_file(clip, *at + 100);
    disk.boxes.clear();
    EXPECT_FALSE(reader.ReadFrame(3));
    EXPECT_EQ(disk.boxes.texts(),
              std::vector<std::string>{"Frame read error\n" + clip +
                                       ": the file ends inside this frame"});
}

// Messages that name their file already keep to one line.
TEST(ErrorBoxLines, TargetsThatCannotBeWritten)
{
    SettingsOnDisk disk;
    fixtures::TempDir dir;
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_FALSE(clip.empty());
    const std::string folder = dir.file("out");
    fs::create_directory(folder);
    {
        Window window;
        ASSERT_TRUE(window.openClip(clip));
        window.goToPage(1);
        window.chooseTarget(folder + "/trip.sst");
        window.goToPage(3);
        ASSERT_EQ(window.dlg.m_nPage, 3);
        // The folder replaced by a file under the page.
        fs::remove(folder);
        std::ofstream(folder) << "a file";
        disk.boxes.clear();
        window.clickStart();
        ASSERT_TRUE(WaitUntil([&] { return window.dlg.m_pJob == nullptr; }));
        EXPECT_EQ(disk.boxes.texts(),
                  std::vector<std::string>{"Cannot create the subtitle script " + folder +
                                           "/trip.sst: Not a directory"});
    }
    fs::remove(folder);
    fs::create_directories(folder + "/trip.sst");
    const auto run = RunBatch({Q(clip), Q(folder + "/trip.sst")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("Error! Nothing was written: " + folder +
                           "/trip.sst stands where an output file goes, and is not replaced: "
                           "Is a directory\n"),
              std::string::npos)
        << run.err;
}
