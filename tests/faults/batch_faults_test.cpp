// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch, as a user runs it, meeting a full disk and settings files it
// cannot use: what it prints, the status it exits with, and what it leaves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "fault_job.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "tests/fixtures/unprivileged_user.h"

namespace fs = std::filesystem;

namespace {

const SYSTEMTIME kClipStart = fixtures::Moment(2003, 8, 15, 14, 45, 30);

constexpr int kCannotUse = 1;

// A clip, a target folder and a settings file of their own; ORLECTO_SETTINGS
// names that file while the object lives.
class BatchFault : public testing::Test {
protected:
    BatchFault() = default;
    // The folder under root instead of the usual place.
    explicit BatchFault(const std::string& root) : m_folder(root) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_clip.Write(clipPath(), m_frames, kClipStart, m_framesPerSecond));
        fs::create_directory(targetFolder());
        ::setenv("ORLECTO_SETTINGS", settingsPath().c_str(), 1);
    }
    void TearDown() override { ::unsetenv("ORLECTO_SETTINGS"); }

    ChildResult RunBatch(const ChildConditions& conditions) const
    {
        return RunProgramInChild(conditions, {m_program, "--quiet", clipPath(), scriptPath()});
    }

    std::string clipPath() const { return m_folder.file("clip.avi"); }
    std::string targetFolder() const { return m_folder.file("dvd"); }
    std::string scriptPath() const { return targetFolder() + "/trip.sst"; }
    std::string bitmapPath(int number) const
    {
        char name[32];
        std::snprintf(name, sizeof name, "/trip.%04d.bmp", number % 10000);
        return targetFolder() + name;
    }
    std::string settingsPath() const { return m_folder.file("Orlecto.conf"); }

    void WriteSettings(const std::string& text) const
    {
        std::ofstream(settingsPath(), std::ios::binary) << text;
    }

    uint32_t m_frames = 250;
    uint32_t m_framesPerSecond = 25;
    std::string m_program = ORLECTO_BATCH_PATH;
    fixtures::TempDir m_folder;
    fixtures::SparseDvClip m_clip;
};

bool Says(const ChildResult& run, const std::string& text)
{
    return run.output.find(text) != std::string::npos;
}

// The disk has room for the script's header, not for a subpicture.
TEST_F(BatchFault, DiskTooFullForTheFirstSubpicture)
{
    const ChildResult run = RunBatch({.fileSizeLimit = 3000});

    EXPECT_TRUE(run.exited(kCannotUse)) << Describe(run) << "\n" << run.output;
    EXPECT_TRUE(
        Says(run, "Error! Cannot write the subpicture file " + bitmapPath(1) + ": File too large"))
        << run.output;
    EXPECT_TRUE(Says(run, "stopped by a write error; " + scriptPath() + " lists 0 subpictures"))
        << run.output;
    const ScriptFile script = ReadScriptFile(scriptPath());
    EXPECT_TRUE(script.everyLineEndsInCrLf);
    EXPECT_FALSE(script.header.empty());
    EXPECT_TRUE(script.events.empty());
    EXPECT_FALSE(fs::exists(bitmapPath(1))) << "no cut-off bitmap is left";
}

class BatchFaultManyEvents : public BatchFault {
protected:
    BatchFaultManyEvents()
    {
        m_frames = 400;
        m_framesPerSecond = 1;  // a subpicture for every frame
    }
};

// Every subpicture fits, but the script grows past the limit after a few
// hundred events, in the middle of a line.
TEST_F(BatchFaultManyEvents, DiskFullWhileTheScriptGrows)
{
    const ChildResult run = RunBatch({.fileSizeLimit = 12000});

    EXPECT_TRUE(run.exited(kCannotUse)) << Describe(run) << "\n" << run.output;
    EXPECT_TRUE(Says(run, "Error! Cannot write the subtitle script " + scriptPath())) << run.output;
    const ScriptFile script = ReadScriptFile(scriptPath());
    EXPECT_TRUE(script.endsWithWholeLine);
    EXPECT_TRUE(script.everyLineEndsInCrLf);
    ASSERT_GT(script.events.size(), 100u);
    EXPECT_TRUE(Says(run, "lists " + std::to_string(script.events.size()) + " subpictures"))
        << run.output;
    for (size_t n = 1; n <= script.events.size(); ++n) {
        ASSERT_TRUE(IsWholeSubpicture(bitmapPath(int(n)))) << n;
    }
}

// A settings file larger than a subpicture, with the program's values at
// its end: the disk that has no room for a copy of it does not keep the
// command from reading it whole, as it reads the file in place.
TEST_F(BatchFault, DiskTooFullForACopyOfTheSettings)
{
    WriteSettings("[Notes]\nlong=" + std::string(12000, 'x') + "\n[General]\nstep=1\n");

    const ChildResult run = RunBatch({.fileSizeLimit = 10000});

    EXPECT_TRUE(run.exited(0)) << Describe(run) << "\n" << run.output;
    EXPECT_EQ(ReadScriptFile(scriptPath()).events.size(), 1u) << "the stored step of a minute";
}

struct UnusableSettings {
    const char* name;
    std::function<void(const std::string& path)> make;
    int exitStatus;
    const char* says;  // empty: nothing about the settings
    size_t events;     // in the script: 10 on the default step (a second), 1 on the stored one
    friend void PrintTo(const UnusableSettings& row, std::ostream* os) { *os << row.name; }
};

// Runs the command as the user nobody when the tests run as root. The
// checkout, and with it the built program and the build tree's temporary
// folders, may lie in a private folder that user has no way into (root's
// home, a mktemp -d folder), so the clip, the target, the settings and a copy
// of the program (the launcher and the command it runs, in the same places
// relative to each other) lie in a folder that the user nobody can reach.
class BatchFaultAsNobody : public BatchFault {
protected:
    BatchFaultAsNobody() : BatchFault(fixtures::TempRootForUnprivileged()) {}

    void SetUp() override
    {
        if (!m_folder.ok()) {
            GTEST_SKIP() << fixtures::NoTempRootForUnprivileged();
        }
        BatchFault::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        const fs::path launcher = ORLECTO_BATCH_PATH;
        const fs::path command = ORLECTO_BATCH_COMMAND_PATH;
        m_program = m_folder.file("bin/orlecto-batch");
        const fs::path commandCopy =
            fs::path(m_folder.file("bin")) / fs::relative(command, launcher.parent_path());
        for (const auto& [from, to] : {std::pair{launcher, fs::path(m_program)},
                                       std::pair{command, commandCopy.lexically_normal()}}) {
            std::error_code error;
            fs::create_directories(to.parent_path(), error);
            fs::copy_file(from, to, error);
            ASSERT_FALSE(error) << "cannot copy " << from << ": " << error.message();
            ASSERT_EQ(::chmod(to.c_str(), 0755), 0);
        }
    }
};

class BatchSettings : public BatchFaultAsNobody,
                      public testing::WithParamInterface<UnusableSettings> {};

// A folder the user may not write: the script's error names the file and the
// system's reason, and nothing is left.
TEST_F(BatchFaultAsNobody, ReadOnlyTargetFolderIsNamedWithTheReason)
{
    ASSERT_EQ(::chmod(m_folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(targetFolder().c_str(), 0555), 0);
    ChildConditions withoutRoot;
    withoutRoot.withoutRoot = true;

    const ChildResult run = RunBatch(withoutRoot);
    if (!run.started) {
        GTEST_SKIP() << "cannot run the command as the user nobody";
    }

    EXPECT_TRUE(run.exited(kCannotUse)) << Describe(run) << "\n" << run.output;
    EXPECT_EQ(run.output,
              "Error! Cannot create the subtitle script " + scriptPath() + ": Permission denied\n");
    EXPECT_FALSE(fs::exists(scriptPath()));
}

// The command runs on the stored values when it can read the settings file
// and stops before the job, saying why, when it cannot read it or one of its
// lines. It never changes the file.
TEST_P(BatchSettings, RunsOrSaysWhyAndLeavesTheFile)
{
    GetParam().make(settingsPath());
    struct stat before {};
    ::lstat(settingsPath().c_str(), &before);
    ChildConditions withoutRoot;
    withoutRoot.withoutRoot = true;
    ASSERT_EQ(::chmod(m_folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(targetFolder().c_str(), 0777), 0);

    const ChildResult run = RunBatch(withoutRoot);
    if (!run.started) {
        GTEST_SKIP() << "cannot run the command as the user nobody";
    }

    EXPECT_TRUE(run.exited(GetParam().exitStatus)) << Describe(run) << "\n" << run.output;
    if (*GetParam().says) {
        std::string says = GetParam().says;
        if (const auto at = says.find("%s"); at != std::string::npos) {
            says.replace(at, 2, settingsPath());
        }
        EXPECT_TRUE(Says(run, says)) << run.output;
    }
    EXPECT_EQ(fs::exists(scriptPath()), GetParam().exitStatus == 0);
    EXPECT_EQ(ReadScriptFile(scriptPath()).events.size(), GetParam().events);
    struct stat after {};
    ::lstat(settingsPath().c_str(), &after);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

void WriteText(const std::string& path, const std::string& text, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BatchSettings,
    testing::Values(
        UnusableSettings{"Corrupt",
                         [](const std::string& p) { WriteText(p, "[General\nstep=1\n", 0666); },
                         kCannotUse, "settings file '%s': line 1 holds", 0},
        UnusableSettings{"CommentLines",
                         [](const std::string& p) {
                             WriteText(p, "# mine\n[General]\n; a minute\nstep=1\n", 0666);
                         },
                         0, "", 1},
        UnusableSettings{"ReadOnly",
                         [](const std::string& p) { WriteText(p, "[General]\nstep=1\n", 0444); }, 0,
                         "", 1},
        UnusableSettings{"Unreadable",
                         [](const std::string& p) { WriteText(p, "[General]\nstep=1\n", 0200); },
                         kCannotUse, "cannot read the settings file '%s': Permission denied\n", 0},
        UnusableSettings{"Folder", [](const std::string& p) { fs::create_directory(p); },
                         kCannotUse,
                         "cannot read the settings file '%s': it is not a regular file\n", 0},
        UnusableSettings{
            "LinkToItself", [](const std::string& p) { fs::create_symlink(p, p); }, kCannotUse,
            "cannot read the settings file '%s': Too many levels of symbolic links\n", 0},
        // A folder above the file that the user may not enter.
        UnusableSettings{"FolderClosed",
                         [](const std::string& p) {
                             const fs::path closed = fs::path(p).parent_path() / "closed";
                             fs::create_directory(closed);
                             WriteText(closed / "Orlecto.conf", "[General]\nstep=1\n", 0666);
                             fs::permissions(closed, fs::perms::owner_write);
                             fs::create_symlink(closed / "Orlecto.conf", p);
                         },
                         kCannotUse, "cannot read the settings file '%s': Permission denied\n", 0},
        UnusableSettings{"LargerThanASettingsFile",
                         [](const std::string& p) {
                             WriteText(p, "[General]\nstep=1\n" + std::string(1 << 20, '#'), 0666);
                         },
                         kCannotUse,
                         "cannot read the settings file '%s': it holds 1048593 bytes, more than "
                         "a settings file can (1048576)\n",
                         0},
        UnusableSettings{
            "ByteOrderMark",
            [](const std::string& p) { WriteText(p, "\xEF\xBB\xBF[General]\nstep=1\n", 0666); }, 0,
            "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Something at an output's name that is no regular file: the run is refused
// before anything is written, naming it, and neither a link's target nor a
// fifo is touched.
struct InTheWay {
    const char* name;
    const char* entry;  // in the target folder
    enum Kind { LinkToFile, DanglingLink, Fifo, Folder } kind;
    const char* reason;
};

class BatchOutputInTheWay : public BatchFault, public testing::WithParamInterface<InTheWay> {};

TEST_P(BatchOutputInTheWay, IsRefusedBeforeAnythingIsWritten)
{
    const InTheWay& row = GetParam();
    const std::string entry = targetFolder() + "/" + row.entry;
    const std::string precious = m_folder.file("precious.txt");
    std::ofstream(precious, std::ios::binary) << "keep me";
    const std::string missing = m_folder.file("missing.txt");
    switch (row.kind) {
        case InTheWay::LinkToFile:
            fs::create_symlink(precious, entry);
            break;
        case InTheWay::DanglingLink:
            fs::create_symlink(missing, entry);
            break;
        case InTheWay::Fifo:
            ASSERT_EQ(::mkfifo(entry.c_str(), 0644), 0);
            break;
        case InTheWay::Folder:
            fs::create_directory(entry);
            break;
    }

    const ChildResult run = RunProgramInChild(
        {}, {m_program, "--format", "sst,spumux,srt,vtt", clipPath(), scriptPath()});

    EXPECT_TRUE(run.exited(kCannotUse)) << Describe(run) << "\n" << run.output;
    EXPECT_TRUE(Says(run, "Error! Nothing was written: " + entry +
                              " stands where an output file goes, and is not replaced: " +
                              row.reason))
        << run.output;
    std::vector<std::string> left;
    for (const auto& file : fs::directory_iterator(targetFolder())) {
        left.push_back(file.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{row.entry}) << "nothing else is written";
    std::ifstream kept(precious, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_FALSE(fs::exists(missing)) << "a dangling link's target is not made";
    if (row.kind == InTheWay::Fifo) {
        const int fifo = ::open(entry.c_str(), O_RDONLY | O_NONBLOCK);
        char byte = 0;
        EXPECT_LE(::read(fifo, &byte, 1), 0) << "nothing was written into the fifo";
        ::close(fifo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Things, BatchOutputInTheWay,
    testing::Values(
        InTheWay{"LinkToAFileAtTheScript", "trip.sst", InTheWay::LinkToFile,
                 "It is a symbolic link"},
        InTheWay{"LinkToAFileAtABitmap", "trip.0002.bmp", InTheWay::LinkToFile,
                 "It is a symbolic link"},
        InTheWay{"DanglingLinkAtTheSubRip", "trip.srt", InTheWay::DanglingLink,
                 "It is a symbolic link"},
        InTheWay{"FifoAtAPng", "trip.0001.png", InTheWay::Fifo, "Not a regular file"},
        InTheWay{"FolderAtTheWebVtt", "trip.vtt", InTheWay::Folder, "Is a directory"},
        InTheWay{"FolderAtABitmapFarAhead", "trip.0500.bmp", InTheWay::Folder,
                 "Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The script is removed while the command writes its subpictures: the run
// ends with exit status 1 and says which file was lost.
TEST_F(BatchFaultManyEvents, ScriptRemovedDuringTheRun)
{
    std::atomic<bool> removed = false;
    std::thread remover([&] {
        for (int tries = 0; tries < 20000 && !removed; ++tries) {
            if (fs::exists(bitmapPath(3))) {
                removed = fs::remove(scriptPath());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    const ChildResult run = RunBatch({});
    removed = true;
    remover.join();

    EXPECT_TRUE(run.exited(kCannotUse)) << Describe(run) << "\n" << run.output;
    EXPECT_TRUE(Says(run, "Error! The file " + scriptPath() +
                              " was removed, replaced or changed by another program"))
        << run.output;
    EXPECT_TRUE(Says(run, "stopped: a list was removed, replaced or changed by another program"))
        << run.output;
}

}  // namespace
