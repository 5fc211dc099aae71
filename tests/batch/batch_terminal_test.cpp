// SPDX-License-Identifier: GPL-3.0-or-later
// The progress line of orlecto-batch in a terminal: one line, narrower than
// the terminal, following a resize.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"

using namespace batch_test;

namespace {

using Clock = std::chrono::steady_clock;

struct TerminalRun {
    int exitCode = -1;
    std::string output;    // everything the terminal showed
    size_t resizedAt = 0;  // the output's size when the terminal was resized
};

// Runs the command on a new pseudo-terminal of columns x 24, standard output
// and error both on it. When resizeTo is given, the terminal is made that
// wide once the first progress line has appeared.
TerminalRun RunOnTerminal(const std::vector<std::string>& arguments, unsigned short columns,
                          unsigned short resizeTo = 0)
{
    TerminalRun run;
    winsize size{};
    size.ws_col = columns;
    size.ws_row = 24;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return run;
    }
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(ORLECTO_BATCH_PATH)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto giveUp = Clock::now() + std::chrono::minutes(3);
    char buffer[4096];
    while (Clock::now() < giveUp) {
        pollfd ready{master, POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) {
            break;  // EIO: the command has ended and closed the terminal
        }
        run.output.append(buffer, static_cast<size_t>(got));
        if (resizeTo != 0 && run.resizedAt == 0 && run.output.find('%') != std::string::npos) {
            size.ws_col = resizeTo;
            ::ioctl(master, TIOCSWINSZ, &size);  // the command gets SIGWINCH
            run.resizedAt = run.output.size();
        }
    }
    ::close(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The progress lines the terminal showed: the texts between carriage
// returns, without the "erase to the end of the line" that follows each.
std::vector<std::string> ProgressLines(const std::string& output, size_t from = 0)
{
    std::vector<std::string> lines;
    size_t at = output.find('\r', from);
    while (at != std::string::npos) {
        const size_t next = output.find_first_of("\r\n", at + 1);
        std::string line = output.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        if (const size_t erase = line.find("\033[K"); erase != std::string::npos) {
            line.erase(erase);
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        at = next == std::string::npos ? next : output.find('\r', next);
    }
    return lines;
}

class BatchTerminal : public testing::Test {
protected:
    // PAL with a new second every 25 frames, a few minutes: several progress
    // lines. How wide each field of the line is for any count is the
    // formatter's own table (batch_progress_test); here the terminal is what
    // is tested.
    std::vector<std::string> arguments(const char* step, uint32_t frames)
    {
        EXPECT_TRUE(m_clip.Write(m_folder.file("tape.avi"), frames,
                                 fixtures::Moment(2003, 8, 15, 14, 0, 0)));
        return {"--step", step, m_folder.file("tape.avi"), m_out.file("trip.sst")};
    }

    SettingsFile m_settings;
    fixtures::TempDir m_folder;
    fixtures::TempDir m_out;
    fixtures::SparseDvClip m_clip;
};

}  // namespace

TEST_F(BatchTerminal, ProgressStaysOneLineAtEightyColumns)
{
    const TerminalRun run = RunOnTerminal(arguments("second", 12000), 80);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto lines = ProgressLines(run.output);
    ASSERT_FALSE(lines.empty()) << run.output;
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 80u) << line;
    }
    // The summary's is the only line feed: no update left a line behind.
    const size_t summary =
        run.output.find(m_out.file("trip.sst") + ": 480 subpictures from " + "12000 frames in ");
    ASSERT_NE(summary, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    EXPECT_EQ(run.output.rfind("\r\033[K", summary), summary - 4) << "the line is cleared first";
}

TEST_F(BatchTerminal, ProgressFollowsAResize)
{
    // Long enough at the step of a day that lines follow the resize: over an
    // hour and a quarter, which even a fast build takes a while to scan.
    const TerminalRun run = RunOnTerminal(arguments("day", 120000), 120, 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    ASSERT_GT(run.resizedAt, 0u) << run.output;
    const auto before = ProgressLines(run.output.substr(0, run.resizedAt));
    ASSERT_FALSE(before.empty());
    EXPECT_GE(before.front().size(), 30u) << before.front();
    // The lines printed after the resize was seen fit the new width.
    const auto after = ProgressLines(run.output, run.resizedAt);
    const auto narrow = std::find_if(after.begin(), after.end(),
                                     [](const std::string& line) { return line.size() < 30; });
    ASSERT_NE(narrow, after.end()) << run.output;
    for (auto line = narrow; line != after.end(); ++line) {
        EXPECT_LT(line->size(), 30u) << *line;
    }
}
