// SPDX-License-Identifier: GPL-3.0-or-later
// Every output meeting the faults of a job: a stop, a picture that cannot be
// written, a full disk in the middle of a list. Whatever ends the job, the
// spumux XML is complete and well formed, each list ends with its last whole
// entry, and nothing is listed that is not there.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "fault_job.h"
#include "job/output_formats.h"
#include "platform/error_box.h"
#include "platform/window_messages.h"

namespace fs = std::filesystem;

namespace {

struct SpumuxList {
    bool wellFormed = false;
    std::vector<std::string> images;
};

SpumuxList ReadSpumuxList(const std::string& path)
{
    SpumuxList list;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return list;
    }
    QXmlStreamReader xml(&file);
    bool root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            root = root || xml.name() == QLatin1String("subpictures");
            if (xml.name() == QLatin1String("spu")) {
                list.images.push_back(
                    xml.attributes().value(QLatin1String("image")).toString().toStdString());
            }
        }
    }
    list.wellFormed = root && !xml.hasError();
    return list;
}

// Every image the list names is a whole PNG of the frame's size.
testing::AssertionResult ListedPngsAreWhole(const FaultJob& job, const SpumuxList& list)
{
    for (const std::string& image : list.images) {
        const QImage png(QString::fromStdString(job.targetFile(image)), "PNG");
        if (png.isNull() || png.size() != QSize(720, 576)) {
            return testing::AssertionFailure() << image << " is not whole";
        }
    }
    return testing::AssertionSuccess();
}

// The number of cues of a text subtitle file, counted by their timing lines,
// and whether it ends with a whole cue (its empty line).
struct CueFile {
    int cues = 0;
    bool endsWithWholeCue = false;
};

CueFile ReadCueFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    CueFile cues;
    if (!file.open(QIODevice::ReadOnly)) {
        return cues;
    }
    const QByteArray bytes = file.readAll();
    cues.cues = int(bytes.count(" --> "));
    cues.endsWithWholeCue = bytes.endsWith("\n\n") || bytes.endsWith("\r\n\r\n");
    return cues;
}

void FillDiskTo(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace

void ExpectListsHoldTwoRuns(const FaultJob& job)
{
    const SpumuxList list = ReadSpumuxList(job.targetFile("trip.spumux.xml"));
    EXPECT_TRUE(list.wellFormed);
    EXPECT_EQ(list.images, (std::vector<std::string>{"trip.0001.png", "trip.0002.png"}));
    EXPECT_TRUE(ListedPngsAreWhole(job, list));
    for (const char* name : {"trip.srt", "trip.vtt"}) {
        const CueFile cues = ReadCueFile(job.targetFile(name));
        EXPECT_EQ(cues.cues, 2) << name;
        EXPECT_TRUE(cues.endsWithWholeCue) << name;
    }
}

// STOP while the third run is being scanned: every list holds the two runs
// before it and the XML is closed.
TEST(OutputFault, StopKeepsEveryListWhole)
{
    FaultJob job(250, 25);
    job.setFormats(kAllFormats);
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t lParam) {
        if (message == WM_SCAN_POSITION && wParam == 0 && lParam == 60) {
            job.Stop();
        }
    };

    EXPECT_EQ(job.Run(), JobOutcome::Stopped);

    ExpectListsHoldTwoRuns(job);
    EXPECT_FALSE(fs::exists(job.targetFile("trip.0003.png")));
    EXPECT_EQ(job.finishedPosts(), 1);
}

// The target folder becomes read-only (for a user that is not root) while the
// job is about to write its third run's PNG: the job says which file, ends,
// and the lists that were open keep the two runs before.
TEST(OutputFault, PngThatCannotBeWrittenEndsTheJob)
{
    FaultJob job(250, 25);
    job.setFormats(kFormatSpumux | kFormatSrt | kFormatVtt);
    ASSERT_TRUE(job.HandTargetToNobody());
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message == WM_SUBPICTURE_DONE && wParam == 3) {
            ::chmod(job.targetFolder().c_str(), 0555);
        }
    };

    ChildConditions withoutRoot;
    withoutRoot.withoutRoot = true;
    const ChildResult run = RunInChild(withoutRoot, [&] { return int(job.Run()); });
    if (!run.started) {
        GTEST_SKIP() << "cannot run the job as the user nobody";
    }

    EXPECT_TRUE(run.exited(int(JobOutcome::WriteFailed))) << Describe(run) << "\n" << run.output;
    EXPECT_NE(run.output.find("Error! Cannot write the subpicture file " +
                              job.targetFile("trip.0003.png")),
              std::string::npos)
        << run.output;
    ExpectListsHoldTwoRuns(job);
    EXPECT_FALSE(fs::exists(job.targetFile("trip.0003.png")));
}

// The target folder is read-only from the start: the first list that cannot
// be created ends the job with a box naming it, before any run.
TEST(OutputFault, ListThatCannotBeCreatedEndsTheJob)
{
    FaultJob job(50, 25);
    job.setFormats(kFormatSrt | kFormatVtt);
    ASSERT_TRUE(job.HandTargetToNobody());
    ASSERT_EQ(::chmod(job.targetFolder().c_str(), 0555), 0);

    ChildConditions withoutRoot;
    withoutRoot.withoutRoot = true;
    const ChildResult run = RunInChild(withoutRoot, [&] { return int(job.Run()); });
    if (!run.started) {
        GTEST_SKIP() << "cannot run the job as the user nobody";
    }

    EXPECT_TRUE(run.exited(int(JobOutcome::ScriptNotCreated))) << Describe(run) << "\n"
                                                               << run.output;
    EXPECT_NE(
        run.output.find("Error! Cannot create the subtitle file " + job.targetFile("trip.srt")),
        std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(job.targetFile("trip.vtt")));
}

// The disk fills up in the middle of a spumux entry: a new second on every
// frame gives many short entries, and once the list is larger than a PNG the
// limit is put 20 bytes past its end, so the next PNG still fits and its
// entry does not. The XML still ends with its last whole entry and its
// closing tags.
TEST(OutputFault, DiskFullInTheMiddleOfASpumuxEntry)
{
    FaultJob job(400, 1);
    job.setFormats(kFormatSpumux);
    const std::string xml = job.targetFile("trip.spumux.xml");
    int cutAt = 0;
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message != WM_SUBPICTURE_DONE || cutAt != 0 || wParam < 2) {
            return;
        }
        std::error_code error;
        const auto list = fs::file_size(xml, error);
        char previous[32];
        std::snprintf(previous, sizeof previous, "trip.%04d.png", int(wParam) - 1);
        const auto png = fs::file_size(job.targetFile(previous), error);
        if (!error && list > png + 200) {
            cutAt = int(wParam);
            FillDiskTo(rlim_t(list + 20));
        }
    };

    const ChildResult run = RunInChild({.fileSizeLimit = RLIM_INFINITY}, [&] {
        const JobOutcome outcome = job.Run();
        std::printf("cut at run %d\n", cutAt);
        return int(outcome);
    });

    EXPECT_TRUE(run.exited(int(JobOutcome::WriteFailed))) << Describe(run) << "\n" << run.output;
    EXPECT_NE(run.output.find("Error! Cannot write the subtitle file " + xml), std::string::npos)
        << run.output;
    const SpumuxList list = ReadSpumuxList(xml);
    EXPECT_TRUE(list.wellFormed);
    ASSERT_GT(list.images.size(), 10u);
    EXPECT_NE(run.output.find("cut at run " + std::to_string(list.images.size() + 1)),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(ListedPngsAreWhole(job, list));
}

// A link put at the name of the next bitmap while the job runs (after the
// check at its start): the writer does not follow it, the job ends there,
// and the link's target is as it was.
TEST(OutputFault, LinkThatAppearsDuringTheJobIsNotWrittenThrough)
{
    ErrorBoxRecorder boxes;
    FaultJob job(250, 25);
    const std::string precious = job.targetFile("../precious.txt");
    std::ofstream(precious, std::ios::binary) << "keep me";
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        if (message == WM_SUBPICTURE_DONE && wParam == 3) {
            fs::create_symlink(precious, job.bitmapPath(3));
        }
    };

    EXPECT_EQ(job.Run(), JobOutcome::WriteFailed);

    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot write the subpicture file " +
                                                      job.bitmapPath(3) +
                                                      ": It is a symbolic link"});
    std::ifstream kept(precious, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_EQ(ReadScriptFile(job.scriptPath()).events.size(), 2u);
}

// The script replaced by another file (as a second run into the same folder
// would), cut by another program while the job scans, or removed once the job
// has checked it for the last run: the job ends with the box that names it.
// (A cut just before the job appends would be filled up to the job's
// position again and pass unseen: the job checks sizes between runs.)
struct LostScript {
    const char* name;
    uintptr_t atRun;
    bool whileScanningTheNext;  // else as the run is announced
    void (*lose)(const std::string& script);
};

class OutputLost : public testing::TestWithParam<LostScript> {};

TEST_P(OutputLost, EndsTheJobNamingTheScript)
{
    ErrorBoxRecorder boxes;
    FaultJob job(250, 25);
    job.setFormats(kAllFormats);
    const LostScript& row = GetParam();
    bool announced = false;
    bool lost = false;
    job.onPost = [&](unsigned message, uintptr_t wParam, intptr_t) {
        announced = announced || (message == WM_SUBPICTURE_DONE && wParam == row.atRun);
        const bool scanning = message == WM_SCAN_POSITION && wParam == 0;
        if (announced && !lost && (!row.whileScanningTheNext || scanning)) {
            row.lose(job.scriptPath());
            lost = true;
        }
    };

    EXPECT_EQ(job.Run(), JobOutcome::OutputLost);

    EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                 "The file " + job.scriptPath() +
                                 " was removed, replaced or changed by another program while "
                                 "this run wrote it. The run is stopped."});
    EXPECT_EQ(job.finishedPosts(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutputLost,
    testing::Values(
        LostScript{"ReplacedByAnotherFile", 3, false,
                   [](const std::string& script) {
                       std::ofstream(script + ".new", std::ios::binary) << "another";
                       fs::rename(script + ".new", script);
                   }},
        LostScript{"CutByAnotherProgram", 3, true,
                   [](const std::string& script) { fs::resize_file(script, 10); }},
        LostScript{"RemovedWhileTheLastRunIsWritten", 10, false,
                   [](const std::string& script) { fs::remove(script); }}),
    [](const auto& info) { return std::string(info.param.name); });
