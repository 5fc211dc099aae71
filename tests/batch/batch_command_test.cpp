// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch as a user runs it: a separate process on real clips.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

namespace fs = std::filesystem;
using fixtures::ClockReading;
using fixtures::DvScene;
using namespace batch_test;

namespace {

// Two recordings of 40 and 30 frames on one day and one of 26 frames on the
// next: frames 0-24 at 14:45:30, 25-39 at :31, 40-64 at 14:47:10, 65-69 at
// :11, 70-94 at 09:00:00 and frame 95 at 09:00:01.
const std::string& ExampleClip()
{
    // The clip runs at 25 frames a second, so the frame numbers above turn into script times by
    // division: frame 40 is 00:00:01:15, frame 65 is 00:00:02:15 and frame 70 is 00:00:02:20.
    // Changing a scene's length or clock shifts the expected events and the count of 96 frames in
    // the tests below.
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {
        DvScene{40, ClockReading{2003, 8, 15, 14, 45, 30}},
        DvScene{30, ClockReading{2003, 8, 15, 14, 47, 10}},
        DvScene{26, ClockReading{2003, 8, 16, 9, 0, 0}},
    };
    return fixtures::CachedDvClip(recipe);
}

}  // namespace

// Without --step and without a stored step the command groups frames by second. An event ends at
// the frame where the next one starts, so its end time is exclusive. Frame 95 is alone in its
// second and gets no subpicture: the fifth event ends at 00:00:03:20, which is frame 95, and the
// count is five although the clip shows six different readings.
TEST(BatchCommand, WritesScriptAndBitmapsOfARealClip)
{
    const std::string& clip = ExampleClip();
    // An empty name means there is no clip to work on, so the test stops here instead of running
    // the command on an empty argument.
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    const BatchRun run = RunBatch({Q(clip), Q(out.file("trip.sst"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Searching backwards from position 0 can match at the start of the text alone, which makes
    // this a prefix test. The rest of the summary, after "in ", is left open because it differs
    // from run to run.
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
        // A bitmap that is missing or cannot be decoded gives a null QImage of size 0 x 0, so the
        // size check also covers existence and readability.
        const QImage bitmap(Q(out.file("trip.000" + std::to_string(number) + ".bmp")));
        EXPECT_EQ(bitmap.size(), QSize(720, 576)) << number;
    }
    // A run that finds no settings file works from the defaults and must not leave a file with
    // them behind.
    EXPECT_FALSE(fs::exists(settings.path())) << "the settings file was created";
}

// --format chooses the outputs over the stored choice: here the spumux list
// and the players' files, without the script and its bitmaps; the target
// still names the folder and the pattern.
TEST(BatchCommand, FormatChoosesTheOutputs)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    {
        QSettings file(Q(settings.path()), QSettings::IniFormat);
        // The stored choice is a sum of bits: 1 is the script and 8 is WebVTT. The block around it
        // matters, because the QSettings destructor writes the pending value to disk, and that has
        // to happen before the command starts and reads the file.
        file.setValue("formats", 1 | 8);
    }
    fixtures::TempDir out;
    const BatchRun run = RunBatch({"--settings", Q(settings.path()), "--format", "spumux,srt,vtt",
                                   Q(clip), Q(out.file("trip.sst"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The summary lists one name per output, in the order spumux, srt, vtt. The PNGs that go with
    // the spumux list are not named there.
    const std::string lists = out.file("trip.spumux.xml") + ", " + out.file("trip.srt") + ", " +
                              out.file("trip.vtt");
    EXPECT_EQ(run.out.rfind(lists + ": 5 subpictures from 96 frames in ", 0), 0u) << run.out;
    for (const char* name : {"trip.spumux.xml", "trip.0005.png", "trip.srt", "trip.vtt"}) {
        EXPECT_TRUE(fs::exists(out.file(name))) << name;
    }
    // Five subpictures number the PNGs up to 0005, so a file 0006 would mean one image too many.
    // The script and its first bitmap would show that the stored bit 1 had been added to the
    // option instead of being replaced by it.
    for (const char* name : {"trip.sst", "trip.0001.bmp", "trip.0006.png"}) {
        EXPECT_FALSE(fs::exists(out.file(name))) << name;
    }

    // Without the option the stored choice holds: the script and WebVTT.
    fixtures::TempDir stored;
    // Same clip and same settings file as before, but a fresh folder, so that files of the first
    // run cannot satisfy these checks.
    const BatchRun byStore =
        RunBatch({"--settings", Q(settings.path()), Q(clip), Q(stored.file("trip.sst"))});
    EXPECT_EQ(byStore.exitCode, 0) << byStore.err;
    EXPECT_TRUE(fs::exists(stored.file("trip.sst")));
    EXPECT_TRUE(fs::exists(stored.file("trip.vtt")));
    EXPECT_FALSE(fs::exists(stored.file("trip.spumux.xml")));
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
        // Step 2 is the day. The first run below overrides it with the minute, the last run leaves
        // it in force.
        file.setValue("step", 2);
        file.setValue("color1", 5);
        file.setValue("contrast2", 3);
    }
    // Read after the block above has closed the QSettings object; read earlier, the copy could
    // miss values that were not on disk yet and the comparison at the end would fail for the wrong
    // reason.
    const std::string before = ReadAll(settings.path());
    // The time of the last write shows a rewrite with identical bytes, which comparing the
    // contents would miss.
    const auto modified = fs::last_write_time(settings.path());
    fixtures::TempDir out;
    // No --settings here: the stored colour turns up in the script below, so the command finds
    // this settings file by itself.
    const BatchRun run =
        RunBatch({"--step", "minute", "--quiet", Q(clip), Q(out.file("trip.sst"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // By minute, frames 0-39 (14:45), 40-69 (14:47) and 70-95 (09:00) form three groups. The last
    // one now takes in frame 95, as 09:00:00 and 09:00:01 share a minute, and so ends at
    // 00:00:03:21, which is frame 96, the end of the clip.
    EXPECT_EQ(EventLines(out.file("trip.sst")), (std::vector<std::string>{
                                                    "1\t00:00:00:00\t00:00:01:15\ttrip.0001.bmp",
                                                    "2\t00:00:01:15\t00:00:02:20\ttrip.0002.bmp",
                                                    "3\t00:00:02:20\t00:00:03:21\ttrip.0003.bmp",
                                                }));
    const std::string script = ReadAll(out.file("trip.sst"));
    // The script writes a colour as the stored number plus one: the stored 5 becomes the 6 in the
    // first place. The other three places keep their defaults.
    EXPECT_NE(script.find("Color\t(6 3 3 4)\r\n"), std::string::npos) << script;
    // Contrast is written unchanged, so the stored 3 of contrast2 appears as 3 in the second
    // place.
    EXPECT_NE(script.find("Contrast\t(10 3 0 0)\r\n"), std::string::npos) << script;
    EXPECT_EQ(ReadAll(settings.path()), before);
    EXPECT_EQ(fs::last_write_time(settings.path()), modified);
    // Exactly one entry in the settings folder means that no lock file, temporary copy or backup
    // was left beside the settings file.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(settings.path()).parent_path()),
                            fs::directory_iterator()),
              1);

    // Without the option the stored day step holds.
    fixtures::TempDir dayOut;
    const BatchRun day =
        RunBatch({"--settings", Q(settings.path()), Q(clip), Q(dayOut.file("d.sst"))});
    EXPECT_EQ(day.exitCode, 0) << day.err;
    // The clip covers 15 and 16 August, hence two events. Five would mean the stored step was
    // ignored, three that the minute of the earlier run had stuck.
    EXPECT_EQ(EventLines(dayOut.file("d.sst")).size(), 2u);
    EXPECT_EQ(ReadAll(settings.path()), before);
}

// Each refused before anything is written: the folder holds only what the
// test put there, and the message names the problem and its reason.
TEST(BatchCommand, ClipOrTargetThatCannotBeUsed)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the first run. The file serves twice below: as a file where a folder is needed and as
    // a clip that is none.
    std::ofstream(out.file("notes.txt")) << "not a clip";
    const long nameMax = ::pathconf(out.path().c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when it fails or when there is no limit. Stopping here keeps the
    // subtraction of 14 below from going negative and turning into a huge size_t. With a limit of
    // 255 the pattern has 241 bytes, and the 15 bytes of ".0123456789.bmp" bring the name to 256.
    ASSERT_GT(nameMax, 20);
    // With ".0123456789.bmp" the bitmaps' names would be one byte too long.
    const std::string longPattern(static_cast<size_t>(nameMax) - 14, 'p');
    // A fifo with no writer, which an open that waits would wait on for ever.
    fixtures::TempDir pipes;
    ASSERT_EQ(::mkfifo(pipes.file("tape.avi").c_str(), 0600), 0);
    struct Row {
        const char* name;
        QStringList arguments;
        std::string said;
    };
    // Messages show control characters escaped: a real tab in the pattern is expected back as a
    // backslash and a "t", which keeps the message on one line. Since these texts are searched for
    // inside standard error, one may leave out the end of a message, as the line feed row does.
    const Row rows[] = {
        {"missing target folder",
         {Q(clip), Q(out.file("gone/trip.sst"))},
         "orlecto-batch: the folder '" + out.file("gone") + "' is missing\n"},
        {"target folder is a file",
         {Q(clip), Q(out.file("notes.txt/trip.sst"))},
         "orlecto-batch: '" + out.file("notes.txt") + "' is not a folder\n"},
        {"tab in the pattern",
         {Q(clip), Q(out.file("a\tb.sst"))},
         "orlecto-batch: the pattern 'a\\tb' holds a tab, which the subtitle script cannot "
         "carry\n"},
        {"line feed in the folder",
         {Q(clip), Q(out.file("x\ny/trip.sst"))},
         "orlecto-batch: the folder name '" + out.path() + "/x\\ny' holds a line feed"},
        {"pattern too long for the file system",
         {Q(clip), Q(out.file(longPattern + ".sst"))},
         "orlecto-batch: the pattern '" + longPattern +
             "' is too long: its file names take up to " + std::to_string(nameMax + 1) +
             " bytes, and the folder takes names of at most " + std::to_string(nameMax) + "\n"},
        {"missing clip",
         {Q(out.file("none.avi")), Q(out.file("trip.sst"))},
         "orlecto-batch: cannot open the clip '" + out.file("none.avi") +
             "': No such file or directory\n"},
        {"folder for a clip",
         {Q(out.path()), Q(out.file("trip.sst"))},
         "orlecto-batch: cannot open the clip '" + out.path() + "': Is a directory\n"},
        {"fifo for a clip",
         {Q(pipes.file("tape.avi")), Q(out.file("trip.sst"))},
         "orlecto-batch: cannot open the clip '" + pipes.file("tape.avi") +
             "': Not a regular file\n"},
        {"device for a clip",
         {"/dev/zero", Q(out.file("trip.sst"))},
         "orlecto-batch: cannot open the clip '/dev/zero': Not a regular file\n"},
        {"no clip at all",
         {Q(out.file("notes.txt")), Q(out.file("trip.sst"))},
         // after the reader's own "Error! ..." line
         "\norlecto-batch: cannot use the clip '" + out.file("notes.txt") + "'\n"},
    };
    // The rows share one output folder, and the exact list of its files is compared after each
    // run. A file left behind by one row would therefore fail the rows after it too; the first
    // failing name is the one to look at.
    for (const Row& row : rows) {
        const BatchRun run = RunBatch(row.arguments);
        // Status 1 stands for a clip or target that cannot be used; mistakes in the command line
        // itself give 2, as the next test checks.
        EXPECT_EQ(run.exitCode, 1) << row.name;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(run.out, "") << row.name;
        EXPECT_EQ(FileNames(out.path()), std::vector<std::string>{"notes.txt"}) << row.name;
    }
}

// The clip name a.avi is a mere placeholder that this test does not create. Status 2 instead of 1
// shows that the command line is judged before the clip is opened.
TEST(BatchCommand, UsageErrorsExitWithTwo)
{
    SettingsFile settings;
    fixtures::TempDir out;
    // Begins with a line feed because it is joined directly to the messages in the rows, which
    // have none of their own.
    const std::string seeHelp = "\nTry 'orlecto-batch --help' for more information.\n";
    struct Row {
        const char* name;
        QStringList arguments;
        std::string said;
    };
    // These messages are compared in full together with the hint, so further output on standard
    // error would fail a row. The first two rows also fix the plural: "0 arguments" but "1
    // argument".
    const Row rows[] = {
        {"no arguments", {}, "orlecto-batch: expected CLIP and TARGET.sst, got 0 arguments"},
        {"one argument", {"a.avi"}, "orlecto-batch: expected CLIP and TARGET.sst, got 1 argument"},
        {"unknown step",
         {"--step", "week", "a.avi", Q(out.file("t.sst"))},
         "orlecto-batch: unknown step 'week': use second, minute or day"},
        {"unknown long option",
         {"--fast", "a.avi", Q(out.file("t.sst"))},
         "orlecto-batch: unknown option '--fast'"},
        {"unknown short option", {"-x", "a.avi", Q(out.file("t.sst"))},
         "orlecto-batch: unknown option '-x'"},
        {"option without its value", {"a.avi", Q(out.file("t.sst")), "--step"},
         "orlecto-batch: missing value after '--step'"},
    };
    // A complaint goes to standard error alone, so that a caller who collects standard output gets
    // nothing from a refused run.
    for (const Row& row : rows) {
        const BatchRun run = RunBatch(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.name;
        EXPECT_EQ(run.err, row.said + seeHelp) << row.name;
        EXPECT_EQ(run.out, "") << row.name;
    }
    // Here a part of the message is enough. The target with a slash at its end has a folder but an
    // empty file name, which counts as a usage error, unlike a folder that is missing. A settings
    // file asked for by name has to exist, while a missing default one is no error.
    const Row namedRows[] = {
        {"target is a folder", {"a.avi", Q(out.path() + "/")}, "names no script file"},
        {"missing settings file",
         {"--settings", Q(out.file("none.conf")), "a.avi", Q(out.file("t.sst"))},
         "orlecto-batch: no settings file '" + out.file("none.conf") + "'"},
    };
    for (const Row& row : namedRows) {
        const BatchRun run = RunBatch(row.arguments);
        EXPECT_EQ(run.exitCode, 2) << row.name;
        EXPECT_NE(run.err.find(row.said), std::string::npos) << row.name << ": " << run.err;
    }
}

// Every option with its meaning and an example; the product version.
TEST(BatchCommand, HelpAndVersion)
{
    const BatchRun help = RunBatch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* named : {"-h, --help", "-v, --version", "--step <second|minute|day>",
                              "--format <LIST>", "--scene-gap <SECONDS>",
                              "--dvd-subtitles <on|off>", "--dvd-language <xx>",
                              "--mkv-subtitles <on|off>",
                              "--mp4-crf <N>",
                              "--settings <FILE>", "-q, --quiet", "CLIP",
                              "TARGET.sst",
                              "mkdir -p dvd && orlecto-batch tape1.avi dvd/trip.sst",
                              "Exit status:"}) {
        EXPECT_NE(help.out.find(named), std::string::npos) << named << "\n" << help.out;
    }
    // One for each option that takes a value or changes the output.
    size_t examples = 0;
    // Each search starts one character behind the last hit, otherwise the loop would find the same
    // "Example:" again without end.
    for (size_t at = help.out.find("Example:"); at != std::string::npos;
         at = help.out.find("Example:", at + 1)) {
        ++examples;
    }
    // An exact count, so an option that brings an example of its own needs this number raised.
    EXPECT_EQ(examples, 9u) << help.out;
    const BatchRun version = RunBatch({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The line feed comes from printing: the parsed version message in the options test has none.
    EXPECT_EQ(version.out, "Orlecto 1.1.2.8\n");
    EXPECT_EQ(version.err, "");
}

// On a machine without a desktop session (no XDG_RUNTIME_DIR) a clean quiet
// run, and --help, print nothing on standard error.
TEST(BatchCommand, QuietRunPrintsNothing)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Copied before the variable is removed, because the pointer from getenv may no longer be
    // valid after the environment changes. From then on the pointer serves just to tell whether
    // the variable was set.
    const std::string savedRuntime = runtime != nullptr ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    // Both commands run while the variable is gone; moved below the restoring block, they would no
    // longer test a machine without a session.
    const BatchRun run = RunBatch({"-q", Q(clip), Q(out.file("trip.sst"))});
    const BatchRun help = RunBatch({"--help"});
    // Put back only when it was there before, since an empty variable is not the same as none.
    // Tests that follow in this process then see the environment unchanged.
    if (runtime != nullptr) {
        ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    }
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    // A quiet run prints no summary, so the script itself has to show that the work was done.
    EXPECT_EQ(EventLines(out.file("trip.sst")).size(), 5u);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
}

// A second run into the same folder with fewer subpictures: the first run's
// higher-numbered bitmaps stay, and the summary names them.
TEST(BatchCommand, BitmapsOfAnEarlierRunAreNamedAndKept)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    const std::string script = out.file("trip.sst");
    // By second this leaves trip.0001.bmp to trip.0005.bmp, the stock from which the later runs
    // leave some over.
    ASSERT_EQ(RunBatch({"-q", Q(clip), Q(script)}).exitCode, 0);
    // The name begins like a bitmap of this pattern but ends differently. If it were counted, the
    // next summary would speak of four bitmaps instead of three.
    std::ofstream(out.file("trip.0001.bmp.bak")) << "not one of ours";

    // By day the run writes 0001 and 0002 again, which leaves 0003, 0004 and 0005 as the three of
    // the earlier run.
    const BatchRun byDay = RunBatch({"--step", "day", Q(clip), Q(script)});
    EXPECT_EQ(byDay.exitCode, 0) << byDay.err;
    EXPECT_EQ(byDay.err, "");
    EXPECT_NE(byDay.out.find(script + ": 2 subpictures from 96 frames in "), std::string::npos)
        << byDay.out;
    // The line feeds at both ends make sure the note is a line of its own after the summary.
    EXPECT_NE(
        byDay.out.find("\n" + script +
                       ": 3 bitmaps named trip.NNNN.bmp from an earlier run are left in the "
                       "folder\n"),
        std::string::npos)
        << byDay.out;
    EXPECT_EQ(EventLines(script).size(), 2u);
    // Five files are expected although this run wrote two: old bitmaps are reported, not deleted.
    for (int number = 1; number <= 5; ++number) {
        EXPECT_TRUE(fs::exists(out.file(BitmapName(number)))) << number;
    }

    // By minute the numbers 0001 to 0003 are written, so 0004 and 0005 remain. The count depends
    // on the highest number of the present run, not on which earlier run wrote the files.
    const BatchRun byMinute = RunBatch({"--step", "minute", Q(clip), Q(script)});
    EXPECT_NE(byMinute.out.find(": 2 bitmaps named trip.NNNN.bmp from an earlier run are left "
                                "in the folder\n"),
              std::string::npos)
        << byMinute.out;
}

// After a run with every output, a run of the script alone at the day step
// names the other outputs' files and the higher bitmaps, and keeps them all.
TEST(BatchCommand, OtherOutputsOfAnEarlierRunAreNamedAndKept)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    fixtures::TempDir out;
    const std::string script = out.file("trip.sst");
    // Leaves five bitmaps, five PNGs, the spumux list and the two players' files beside the
    // script.
    ASSERT_EQ(RunBatch({"-q", "--format", "sst,spumux,srt,vtt", Q(clip), Q(script)}).exitCode, 0);

    // The options name the script alone, so two bitmaps are replaced and no PNG is touched.
    const BatchRun byDay = RunBatch({"--step", "day", "--format", "sst", Q(clip), Q(script)});
    EXPECT_EQ(byDay.exitCode, 0) << byDay.err;
    // Numbered files are counted by pattern, and single files are listed by name. The three
    // bitmaps are those above number 2, while all five PNGs count as left over because this run
    // writes none.
    for (const std::string note :
         {"3 bitmaps named trip.NNNN.bmp from an earlier run are left in the folder",
          "5 PNGs named trip.NNNN.png from an earlier run are left in the folder",
          "trip.spumux.xml, trip.srt, trip.vtt from an earlier run are left in the folder"}) {
        EXPECT_NE(byDay.out.find("\n" + script + ": " + note + "\n"), std::string::npos)
            << byDay.out;
    }
    for (const char* name : {"trip.spumux.xml", "trip.srt", "trip.vtt", "trip.0005.png"}) {
        EXPECT_TRUE(fs::exists(out.file(name))) << name;
    }
}

// A clip whose frames carry no recording date gives no subpictures, and the
// summary says why.
TEST(BatchCommand, SummarySaysWhenNoFrameCarriesADate)
{
    SettingsFile settings;
    fixtures::TempDir out;
    fixtures::SparseDvClip clip;
    // The clip is written with valid dates first, and the block below then overwrites them in
    // place.
    ASSERT_TRUE(clip.Write(out.file("tape.avi"), 250, fixtures::Moment(2003, 8, 15, 14, 0, 0)));
    {
        // Bytes 448 to 467 of each frame hold the packs of the recording
        // date and time.
        std::fstream file(out.file("tape.avi"), std::ios::in | std::ios::out | std::ios::binary);
        // Twenty bytes cover 448 to 467 exactly; a longer string would spill into the data behind
        // the date and time.
        const std::string none(20, '\xff');
        for (const uint64_t position : clip.framePositions()) {
            // The stream is open for reading as well as writing, which keeps the existing
            // contents; opened for writing alone, it would empty the clip. The offset counts from
            // the start of the frame, so it is added to the frame's position in the file.
            file.seekp(static_cast<std::streamoff>(position + 448));
            file.write(none.data(), static_cast<std::streamsize>(none.size()));
        }
        // A failed seek or write leaves the stream in a failed state, so one check after the loop
        // covers the whole of it. The closing brace then flushes and closes the file before the
        // command reads it.
        ASSERT_TRUE(file.good());
    }
    // The command refuses a missing target folder, so it is made here. A folder apart from the
    // clip also lets the file list at the end be exact.
    fs::create_directory(out.file("dvd"));
    const BatchRun run = RunBatch({Q(out.file("tape.avi")), Q(out.file("dvd/trip.sst"))});
    // A clip without dates is a result, not a failure: the status is 0 and a script without events
    // is still written.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(out.file("dvd/trip.sst") + ": 0 subpictures from 250 frames in "),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("; no frame carries a recording date\n"), std::string::npos) << run.out;
    EXPECT_EQ(FileNames(out.file("dvd")), std::vector<std::string>{"trip.sst"});
}

// Stored values out of their range (or of another size) take their defaults,
// and the command names each of them once; the others are used.
TEST(BatchCommand, NamesEachStoredValueItCannotUse)
{
    const std::string& clip = ExampleClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    // Written as plain text and not through QSettings, so that the byte arrays stand in the file
    // exactly as given. x has eight bytes with a value outside its range, y has just two bytes and
    // fails by its size.
    std::ofstream(settings.path(), std::ios::binary)
        << "[General]\n"
           "align=3\n"
           "color1=16\n"
           "contrast2=-1\n"
           "step=2\n"
           "x=@ByteArray(\\0\\0\\0\\0\\0\\0\\0@)\n"  // 2.0, beyond the frame
           "y=@ByteArray(\\0\\0)\n";
    fixtures::TempDir out;
    // Even under --quiet the complaints about stored values reach standard error; the option
    // silences the summary.
    const BatchRun run = RunBatch({"--quiet", Q(clip), Q(out.file("trip.sst"))});

    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"align", "color1", "contrast2", "x", "y"}) {
        const std::string said = "holds a value \"" + std::string(name) + "\" that cannot be used";
        // The second search begins behind the first hit. If there was none, npos + 1 wraps to 0
        // and the search runs over the whole text again, finds nothing, and only the first check
        // fails.
        const auto first = run.err.find(said);
        EXPECT_NE(first, std::string::npos) << name << ": " << run.err;
        EXPECT_EQ(run.err.find(said, first + 1), std::string::npos) << name << " twice";
    }
    // step=2 is valid and has to stay out of the complaints, which put the name in quotes.
    EXPECT_EQ(run.err.find("\"step\""), std::string::npos) << run.err;
    EXPECT_EQ(EventLines(out.file("trip.sst")).size(), 2u) << "the stored day step holds";
    const std::string script = ReadAll(out.file("trip.sst"));
    // The refused 16 gives way to the default colour, written as 4. Together with the two events
    // of the day step this shows that one bad value does not discard the good ones.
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
    // The two rounds cover a path that leads nowhere and a path to a plain file.
    for (const std::string& tmpdir : {out.file("missing"), out.file("not-a-folder")}) {
        // TMPDIR is changed in a copy handed to the command, so the temporary folders of the test
        // itself are not affected.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), Q(tmpdir));
        const BatchRun run = RunBatch({"--quiet", Q(clip), Q(out.file("trip.sst"))}, {},
                                      environment);
        EXPECT_EQ(run.exitCode, 0) << tmpdir << ": " << run.err;
        // Two events prove that step=2 was read; with the settings lost, the default second step
        // would give five.
        EXPECT_EQ(EventLines(out.file("trip.sst")).size(), 2u) << tmpdir;
    }
}

// A tape in each container writes what its AVI writes; a damaged one is
// refused with its message, exit status 1 and nothing written; the bytes
// after a raw stream's last whole frame are named once.
TEST(BatchCommand, TakesClipsOfEveryContainer)
{
    // Built in a lambda called on the spot, so the recipe can be const and the same one goes into
    // each container.
    const fixtures::DvClipRecipe recipe = [] {
        fixtures::DvClipRecipe tape;
        tape.scenes = {fixtures::DvScene{30, {}}};
        return tape;
    }();
    SettingsFile settings;
    fixtures::TempDir aviOut;
    ASSERT_EQ(RunBatch({Q(fixtures::CachedDvClip(recipe)), Q(aviOut.file("trip.sst"))}).exitCode,
              0);
    // The AVI run sets the measure. The event lines carry the bitmap names, so the other runs need
    // the same target name trip.sst for the lists to be equal.
    const std::vector<std::string> aviEvents = EventLines(aviOut.file("trip.sst"));
    for (const auto container : {fixtures::DvContainer::RawDv, fixtures::DvContainer::QuickTime,
                                 fixtures::DvContainer::Matroska}) {
        fixtures::TempDir out;
        const BatchRun run =
            RunBatch({Q(fixtures::CachedClipIn(recipe, container)), Q(out.file("trip.sst"))});
        EXPECT_EQ(run.exitCode, 0) << ContainerName(container) << run.err;
        EXPECT_EQ(run.err, "") << ContainerName(container);
        EXPECT_EQ(EventLines(out.file("trip.sst")), aviEvents) << ContainerName(container);
    }

    fixtures::TempDir out;
    const std::string mkv = ReadAll(fixtures::CachedClipIn(recipe, fixtures::DvContainer::Matroska));
    // Half of the file keeps its beginning, so it is still recognised as Matroska, but frames it
    // lists now lie behind its end.
    std::ofstream(out.file("cut.mkv"), std::ios::binary) << mkv.substr(0, mkv.size() / 2);
    const BatchRun cut = RunBatch({Q(out.file("cut.mkv")), Q(out.file("trip.sst"))});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("Error! The frames this file lists reach past its end: the file is "
                           "cut short\ncut.mkv\n"),
              std::string::npos)
        << cut.err;
    // Compared before tail.dv is added to the same folder; the cut clip being alone shows that the
    // refused run wrote no script.
    EXPECT_EQ(FileNames(out.path()), std::vector<std::string>{"cut.mkv"});

    const std::string raw = ReadAll(fixtures::CachedClipIn(recipe, fixtures::DvContainer::RawDv));
    // A thousand bytes are far less than one DV frame, so they cannot pass for another picture.
    std::ofstream(out.file("tail.dv"), std::ios::binary) << raw << std::string(1000, '\0');
    const BatchRun tail = RunBatch({Q(out.file("tail.dv")), Q(out.file("trip.sst"))});
    EXPECT_EQ(tail.exitCode, 0) << tail.err;
    // Full equality makes sure that the note appears once and that nothing else is said. Status 0
    // and the AVI's events below show that the whole frames are used as usual.
    EXPECT_EQ(tail.err, "orlecto-batch: the last 1000 bytes of the clip '" + out.file("tail.dv") +
                            "' are no whole DV frame and are ignored\n");
    EXPECT_EQ(EventLines(out.file("trip.sst")), aviEvents);
}

// FFmpeg and the libraries it links are loaded only by a run that needs
// them (a clip in QuickTime here), through the command's media module: the
// dynamic loader names every file it loads under LD_DEBUG=files.
TEST(BatchCommand, LoadsFfmpegOnlyForARunThatNeedsIt)
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {fixtures::DvScene{5, {}}};
    SettingsFile settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With glibc the loader's report goes to the standard error of the process, so run.err holds
    // it here and is searched instead of being compared with an empty text.
    environment.insert("LD_DEBUG", "files");
    const struct {
        std::string clip;
        const char* name;
        // Matroska belongs to the cases without FFmpeg: reading it does not bring in the
        // libraries.
        bool loadsFfmpeg;
    } kCases[] = {
        {fixtures::CachedDvClip(recipe), "AVI", false},
        {fixtures::CachedClipIn(recipe, fixtures::DvContainer::Matroska), "Matroska", false},
        {fixtures::CachedClipIn(recipe, fixtures::DvContainer::QuickTime), "QuickTime", true},
    };
    for (const auto& [clip, name, loadsFfmpeg] : kCases) {
        fixtures::TempDir out;
        const BatchRun run = RunBatch({Q(clip), Q(out.file("trip.sst"))}, {}, environment);
        EXPECT_EQ(run.exitCode, 0) << name << run.err;
        // Comparing with the expected flag tests both directions: the libraries have to appear for
        // QuickTime and have to be absent for the other two. The module is looked for without
        // "file=" in front, so a folder before its name does not matter.
        EXPECT_EQ(run.err.find("file=libavformat") != std::string::npos, loadsFfmpeg) << name;
        EXPECT_EQ(run.err.find("file=libavcodec") != std::string::npos, loadsFfmpeg) << name;
        EXPECT_EQ(run.err.find("orlecto-media.so") != std::string::npos, loadsFfmpeg) << name;
    }
}
