// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

using Action = WindowArguments::Action;

// Checks how command line words become an action and a clip path, first by calling the parser
// directly and then by running the built program as a child process. In this table a relative clip
// is joined to the current folder and cleaned, so "v/../a.AVI" loses its "v/.." but keeps its
// capitals. A word after "--" is a clip even with a leading dash, and "-h" wins over a clip given
// before it, leaving the clip empty.
TEST(WindowCommandLine, Arguments)
{
    const QString here = QDir::currentPath();
    struct Row {
        const char* name;
        QStringList arguments;
        Action action;
        QString clip;
    };
    const Row rows[] = {
        {"nothing", {"orlecto"}, Action::Run, ""},
        {"absolute clip", {"orlecto", "/v/a.avi"}, Action::Run, "/v/a.avi"},
        {"relative clip", {"orlecto", "v/../a.AVI"}, Action::Run, here + "/a.AVI"},
        {"clip after --", {"orlecto", "--", "-odd.avi"}, Action::Run, here + "/-odd.avi"},
        {"help", {"orlecto", "--help"}, Action::Help, ""},
        {"short help", {"orlecto", "x.avi", "-h"}, Action::Help, ""},
        {"version", {"orlecto", "--version"}, Action::Version, ""},
        {"unknown option", {"orlecto", "--step"}, Action::UsageError, ""},
        {"two clips", {"orlecto", "a.avi", "b.avi"}, Action::UsageError, ""},
    };
    for (const Row& row : rows) {
        const WindowArguments parsed = ParseWindowArguments(row.arguments);
        EXPECT_EQ(parsed.action, row.action) << row.name;
        EXPECT_EQ(parsed.clip, row.clip) << row.name;
    }
    EXPECT_EQ(ParseWindowArguments({"orlecto", "-v"}).message, "Orlecto 1.1.2.8");
}

// The clip's bytes as they were given, made absolute as the decoded clip is,
// also when they are no UTF-8 (which the decoded clip cannot hold).
TEST(WindowCommandLine, ClipKeepsItsBytes)
{
    // The expected folder is taken in the file system's encoding, because this test compares raw
    // bytes and not decoded text.
    const std::string here = QFile::encodeName(QDir::currentPath()).toStdString();
    struct Row {
        const char* name;
        std::vector<std::string> argv;
        std::string clip;
    };
    // The octal escapes \377 and \376 are the bytes 0xFF and 0xFE, which occur in no valid UTF-8
    // text.
    const Row rows[] = {
        {"nothing", {"orlecto"}, ""},
        {"absolute", {"orlecto", "/v/clip\377.avi"}, "/v/clip\377.avi"},
        {"relative", {"orlecto", "v/../bad\377\376.avi"}, here + "/bad\377\376.avi"},
        {"after --", {"orlecto", "--", "-\377.avi"}, here + "/-\377.avi"},
    };
    for (const Row& row : rows) {
        // A private copy, because argv needs writable char pointers. They point into these
        // strings, so words must neither grow nor go away before ClipPathBytes has run.
        std::vector<std::string> words = row.argv;
        std::vector<char*> argv;
        QStringList decoded;
        for (std::string& word : words) {
            argv.push_back(word.data());
            decoded << QString::fromLocal8Bit(word.c_str());
        }
        const WindowArguments parsed = ParseWindowArguments(decoded);
        // The parse result comes from the decoded words, while the bytes can be had just from
        // argv, so both must describe the same command line.
        EXPECT_EQ(ClipPathBytes(parsed, static_cast<int>(argv.size()), argv.data()), row.clip)
            << row.name;
    }
}

TEST(WindowCommandLine, TheProgramWithoutADisplay)
{
    struct Row {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Row rows[] = {
        {"version", {"--version"}, 0, "Orlecto 1.1.2.8\n", ""},
        {"help", {"--help"}, 0, "Usage: orlecto [CLIP]", ""},
        {"no display", {}, 1, "", "needs a desktop session"},
        {"no display, with a clip", {"a.avi"}, 1, "", "orlecto-batch"},
    };
    for (const Row& row : rows) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these three gone the child finds no display and no platform chosen by the test run.
        // Version and help must still succeed with exit code 0, while opening the window must end
        // with 1 and a message.
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(variable));
        }
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ORLECTO_PATH), row.arguments);
        ASSERT_TRUE(program.waitForFinished(30000)) << row.name;
        EXPECT_EQ(program.exitCode(), row.exitCode) << row.name;
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        // rfind with position 0 can match at the very start alone, so this is a prefix test; the
        // help text may go on after its usage line.
        EXPECT_EQ(out.toStdString().rfind(row.out, 0), 0u) << row.name << ": " << out.toStdString();
        EXPECT_TRUE(err.contains(row.err)) << row.name << ": " << err.toStdString();
    }
}

TEST(WindowCommandLine, AUsageErrorOpensNoWindow)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets Qt start without a display, so the exit code 2 comes from the
    // bad option and not from the missing desktop, which gives 1. Had a window opened, its event
    // loop would keep the child running until the wait below fails.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ORLECTO_PATH), {"--no-such-option"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromLocal8Bit(program.readAllStandardError()).contains("--no-such-option"));
}
