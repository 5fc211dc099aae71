// orlecto-batch as a user runs it: a separate process on real clips.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;
using fixtures::ClockReading;
using fixtures::DvScene;

namespace {

struct BatchRun {
    int exitCode = -1;
    std::string out;
    std::string err;  // without the lines Qt prints about the session
};

std::string WithoutQtNotes(const QByteArray& bytes)
{
    std::istringstream lines(bytes.toStdString());
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("QStandardPaths:", 0) != 0) {
            kept += line + '\n';
        }
    }
    return kept;
}

// Runs the command with arguments in environment; whileRunning, when given,
// is called once the process has started.
BatchRun RunBatch(const QStringList& arguments,
                  const std::function<void(QProcess&)>& whileRunning = {},
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORLECTO_BATCH_PATH), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "orlecto-batch did not start";
        return {};
    }
    if (whileRunning) {
        whileRunning(process);
    }
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "orlecto-batch did not end normally";
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            WithoutQtNotes(process.readAllStandardError())};
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::vector<std::string> EventLines(const std::string& script)
{
    std::ifstream in(script, std::ios::binary);
    std::string line;
    std::vector<std::string> events;
    bool inEvents = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (inEvents) {
            events.push_back(line);
        }
        inEvents = inEvents || line.rfind("SP_NUMBER", 0) == 0;
    }
    return events;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Two recordings of 40 and 30 frames on one day and one of 26 frames on the
// next: frames 0-24 at 14:45:30, 25-39 at :31, 40-64 at 14:47:10, 65-69 at
// :11, 70-94 at 09:00:00 and frame 95 at 09:00:01.
const std::string& ExampleClip()
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {
        DvScene{40, ClockReading{2003, 8, 15, 14, 45, 30}},
        DvScene{30, ClockReading{2003, 8, 15, 14, 47, 10}},
        DvScene{26, ClockReading{2003, 8, 16, 9, 0, 0}},
    };
    return fixtures::CachedDvClip(recipe);
}

// A settings file in a folder of its own, named by ORLECTO_SETTINGS while the
// object lives, so the tests never see the user's own file.
class SettingsFile {
public:
    SettingsFile() { ::setenv("ORLECTO_SETTINGS", path().c_str(), 1); }
    ~SettingsFile() { ::unsetenv("ORLECTO_SETTINGS"); }
    std::string path() const { return m_folder.file("Orlecto.conf"); }

private:
    fixtures::TempDir m_folder;
};

}  // namespace

TEST(BatchCommand, WritesScriptAndBitmapsOfARealClip)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    const BatchRun run = RunBatch({Q(clip), Q(out.file("trip.sst"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind(out.file("trip.sst") + ": 5 subpictures from 96 frames in ", 0), 0u)
        << run.out;
    EXPECT_EQ(EventLines(out.file("trip.sst")), (std::vector<std::string>{
                                                    "1\t00:00:00:00\t00:00:01:00\ttrip.0001.bmp",
                                                    "2\t00:00:01:00\t00:00:01:15\ttrip.0002.bmp",
                                                    "3\t00:00:01:15\t00:00:02:15\ttrip.0003.bmp",
                                                    "4\t00:00:02:15\t00:00:02:20\ttrip.0004.bmp",
                                                    "5\t00:00:02:20\t00:00:03:20\ttrip.0005.bmp",
                                                }));
    for (int number = 1; number <= 5; ++number) {
        const QImage bitmap(Q(out.file("trip.000" + std::to_string(number) + ".bmp")));
        EXPECT_EQ(bitmap.size(), QSize(720, 576)) << number;
    }
    EXPECT_FALSE(fs::exists(settings.path())) << "the settings file was created";
}

// The stored step is one day and the stored text colour 5; --step minute
// wins for this run only, and the file stays byte for byte as it was.
TEST(BatchCommand, TakesTheStoredLookAndNeverWritesTheSettings)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    {
        QSettings file(Q(settings.path()), QSettings::IniFormat);
        file.setValue("step", 2);
        file.setValue("color1", 5);
        file.setValue("contrast2", 3);
    }
    const std::string before = ReadAll(settings.path());
    const auto modified = fs::last_write_time(settings.path());
    fixtures::TempDir out;
    const BatchRun run =
        RunBatch({"--step", "minute", "--quiet", Q(clip), Q(out.file("trip.sst"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(EventLines(out.file("trip.sst")), (std::vector<std::string>{
                                                    "1\t00:00:00:00\t00:00:01:15\ttrip.0001.bmp",
                                                    "2\t00:00:01:15\t00:00:02:20\ttrip.0002.bmp",
                                                    "3\t00:00:02:20\t00:00:03:21\ttrip.0003.bmp",
                                                }));
    const std::string script = ReadAll(out.file("trip.sst"));
    EXPECT_NE(script.find("Color\t(6 3 3 4)\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("Contrast\t(10 3 0 0)\r\n"), std::string::npos) << script;
    EXPECT_EQ(ReadAll(settings.path()), before);
    EXPECT_EQ(fs::last_write_time(settings.path()), modified);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(settings.path()).parent_path()),
                            fs::directory_iterator()),
              1);

    // Without the option the stored day step holds.
    fixtures::TempDir dayOut;
    const BatchRun day =
        RunBatch({"--settings", Q(settings.path()), Q(clip), Q(dayOut.file("d.sst"))});
    EXPECT_EQ(day.exitCode, 0) << day.err;
    EXPECT_EQ(EventLines(dayOut.file("d.sst")).size(), 2u);
    EXPECT_EQ(ReadAll(settings.path()), before);
}

// Stored values out of their range (or of another size) take their defaults,
// and the command names each of them once; the others are used.
TEST(BatchCommand, NamesEachStoredValueItCannotUse)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    std::ofstream(settings.path(), std::ios::binary)
        << "[General]\n"
           "align=3\n"
           "color1=16\n"
           "contrast2=-1\n"
           "step=2\n"
           "x=@ByteArray(\\0\\0\\0\\0\\0\\0\\0@)\n"  // 2.0, beyond the frame
           "y=@ByteArray(\\0\\0)\n";
    fixtures::TempDir out;
    const BatchRun run = RunBatch({"--quiet", Q(clip), Q(out.file("trip.sst"))});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"align", "color1", "contrast2", "x", "y"}) {
        const std::string said = "holds a value \"" + std::string(name) + "\" that cannot be used";
        const auto first = run.err.find(said);
        EXPECT_NE(first, std::string::npos) << name << ": " << run.err;
        EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << name << " twice";
    }
    EXPECT_EQ(run.err.find("\"step\""), std::string::npos) << run.err;
    EXPECT_EQ(EventLines(out.file("trip.sst")).size(), 2u) << "the stored day step holds";
    const std::string script = ReadAll(out.file("trip.sst"));
    EXPECT_NE(script.find("Color\t(4 3 3 4)\r\n"), std::string::npos) << script;
}

// The command reads the settings file in place, whatever the temporary
// folder: one that does not exist, or a file in its place.
TEST(BatchCommand, ReadsTheSettingsWithoutATemporaryFolder)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    std::ofstream(settings.path(), std::ios::binary) << "[General]\nstep=2\n";
    fixtures::TempDir out;
    std::ofstream(out.file("not-a-folder")) << "x";
    for (const std::string& tmpdir : {out.file("missing"), out.file("not-a-folder")}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), Q(tmpdir));
        const BatchRun run = RunBatch({"--quiet", Q(clip), Q(out.file("trip.sst"))}, {},
                                      environment);
        EXPECT_EQ(run.exitCode, 0) << tmpdir << ": " << run.err;
        EXPECT_EQ(EventLines(out.file("trip.sst")).size(), 2u) << tmpdir;
    }
}

TEST(BatchCommand, ClipOrTargetThatCannotBeUsed)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    struct Row {
        const char* name;
        QStringList arguments;
        std::string said;
    };
    const Row rows[] = {
        {"missing target folder",
         {Q(clip), Q(out.file("gone/trip.sst"))},
         "Error! Cannot create the subtitle script " + out.file("gone/trip.sst") + "\n"},
        {"missing clip",
         {Q(out.file("none.avi")), Q(out.file("trip.sst"))},
         "orlecto-batch: cannot use the clip '" + out.file("none.avi") + "'\n"},
    };
    for (const Row& row : rows) {
        const BatchRun run = RunBatch(row.arguments);
        EXPECT_EQ(run.exitCode, 1) << row.name;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << row.name;
    }
    EXPECT_FALSE(fs::exists(out.file("trip.sst")));
}

TEST(BatchCommand, UsageErrorsExitWithTwo)
{
    SettingsFile settings;
    fixtures::TempDir out;
    struct Row {
        const char* name;
        QStringList arguments;
        const char* said;
    };
    const Row rows[] = {
        {"no arguments", {}, "CLIP and TARGET.sst"},
        {"unknown step", {"--step", "week", "a.avi", Q(out.file("t.sst"))}, "week"},
        {"target is a folder", {"a.avi", Q(out.path() + "/")}, "names no script file"},
        {"missing settings file",
         {"--settings", Q(out.file("none.conf")), "a.avi", Q(out.file("t.sst"))},
         "no settings file"},
    };
    for (const Row& row : rows) {
        const BatchRun run = RunBatch(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.name;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.name << ": " << run.err;
    }
    const BatchRun help = RunBatch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--step"), std::string::npos);
    const BatchRun version = RunBatch({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Orlecto 1.1.2.8\n");
}

// Ctrl-C once the first bitmaps exist, in a clip of 3000 frames that each
// start a subpicture of their own: the job stops as STOP stops it, the
// script is valid and lists exactly the bitmaps that were finished.
TEST(BatchCommand, InterruptStopsTheJobAndKeepsTheFinishedEvents)
{
    SettingsFile settings;
    fixtures::TempDir out;
    SYSTEMTIME first;
    first.wYear = 2003, first.wMonth = 8, first.wDay = 15, first.wHour = 14;
    fixtures::SparseDvClip clip;
    ASSERT_TRUE(clip.Write(out.file("long.avi"), 3000, first, 1));
    const BatchRun run =
        RunBatch({Q(out.file("long.avi")), Q(out.file("trip.sst"))}, [&](QProcess& process) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (!fs::exists(out.file("trip.0003.bmp")) &&
                   std::chrono::steady_clock::now() < giveUp) {
                if (process.waitForFinished(1)) {
                    return;  // ended before it could be interrupted: the checks below fail
                }
            }
            ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        });
    EXPECT_EQ(run.exitCode, 130) << run.err;
    EXPECT_NE(run.err.find("orlecto-batch: stopped at frame "), std::string::npos) << run.err;
    const auto events = EventLines(out.file("trip.sst"));
    ASSERT_GE(events.size(), 3u);
    ASSERT_LT(events.size(), 2999u);
    for (size_t i = 0; i < events.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "trip.%04zu.bmp", i + 1);
        EXPECT_NE(events[i].find(name), std::string::npos) << events[i];
        EXPECT_TRUE(fs::exists(out.file(name))) << name;
    }
    char next[32];
    std::snprintf(next, sizeof next, "trip.%04zu.bmp", events.size() + 1);
    EXPECT_FALSE(fs::exists(out.file(next)));
}
