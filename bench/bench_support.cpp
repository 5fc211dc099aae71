// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "settings/settings.h"
#include "tests/fixtures/dv_clip.h"

// Starts programs with a chosen environment, takes their wall time, processor time and peak
// memory, and reduces repeated runs to medians; the other helpers make a clip and a settings file
// and describe the machine in short texts. The results of RunProcess() carry their success in ok,
// which TimeInTurns() checks after each turn. WriteUserSettings() changes this process's
// environment for a moment, so it must not overlap with a call that reads environ.
extern char** environ;

namespace bench {

namespace fs = std::filesystem;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the two back to back in each turn, so that a change in the machine's load touches both. The
// first turn with a failure ends the measurement without a result; if both failed, the message
// names orlecto-batch.
std::optional<TurnMedians> TimeInTurns(const char* bench, int runs,
                                       const std::function<Run()>& ours,
                                       const std::function<Run()>& theirs)
{
    std::vector<double> oursWall, theirsWall, oursCpu, theirsCpu;
    for (int n = 0; n < runs; ++n) {
        const Run a = ours();
        const Run b = theirs();
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "%s: a run failed (%s)\n", bench,
                         a.ok ? "ffmpeg" : "orlecto-batch");
            return std::nullopt;
        }
        oursWall.push_back(a.wall);
        theirsWall.push_back(b.wall);
        oursCpu.push_back(a.cpu);
        theirsCpu.push_back(b.cpu);
    }
    return TurnMedians{Median(oursWall), Median(oursCpu), Median(theirsWall), Median(theirsCpu)};
}

bool MakeTwoSceneClip(const char* bench, int seconds, const std::string& path)
{
    const uint32_t frames = uint32_t(seconds * 25);
    fixtures::DvClipRecipe recipe;
    // The second scene takes the remainder, so an odd count loses no frame: 5 seconds are 125
    // frames, split into 62 and 63.
    recipe.scenes = {fixtures::DvScene{frames / 2, {2003, 8, 15, 14, 45, 30}},
                     fixtures::DvScene{frames - frames / 2, {2003, 8, 16, 9, 0, 0}}};
    if (!fixtures::MakeDvClip(recipe, path)) {
        std::fprintf(stderr, "%s: the clip could not be made\n", bench);
        return false;
    }
    return true;
}

std::vector<std::string> UserEnvironment(const fs::path& configHome)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        // XDG_CONFIG_HOME is dropped here because it is added again below; otherwise the child
        // could receive it twice and find the old folder first.
        if (name != "TZ" && name != "ORLECTO_SETTINGS" && name != "QT_QPA_PLATFORM" &&
            name != "XDG_CONFIG_HOME") {
            environment.push_back(text);
        }
    }
    environment.push_back("XDG_CONFIG_HOME=" + configHome.string());
    return environment;
}

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        environment.emplace_back(*entry);
    }
    return environment;
}

// argv must hold at least the program's name, which is looked up in PATH when it has no slash. The
// pointer arrays refer to the caller's strings and are built before the fork, so the child has
// only system calls left to make.
Run RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment)
{
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> env;
    for (const auto& entry : environment) {
        env.push_back(const_cast<char*>(entry.c_str()));
    }
    env.push_back(nullptr);
    // The clock starts before fork(), so the wall time includes creating the process and loading
    // the program.
    const auto start = Clock::now();
    const pid_t child = ::fork();
    // If the program cannot be started the child ends with 127, which the parent sees as a run
    // that is not ok.
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvpe(args[0], args.data(), env.data());
        ::_exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    // wait4() gives the usage of this one child, whereas getrusage(RUSAGE_CHILDREN) would add up
    // all children waited for so far.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        return run;
    }
    run.wall = SecondsSince(start);
    run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
              usage.ru_stime.tv_usec / 1e6;
    run.peakKib = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the mean of the
// middle two: 3, 1, 2, 10 sorts to 1, 2, 3, 10 and yields 2.5. An empty list gives 0.
double Median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string FileSystemName(const fs::path& folder)
{
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) {
        return "unknown";
    }
    // These are Linux's file system magic numbers; ext2, ext3 and ext4 share one, so they cannot
    // be told apart here.
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0xEF53:
            return "ext2/ext3/ext4";
        case 0x01021994:
            return "tmpfs";
        case 0x794C7630:
            return "overlayfs";
        case 0x58465342:
            return "xfs";
        case 0x9123683E:
            return "btrfs";
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "type 0x%lx", static_cast<unsigned long>(info.f_type));
            return text;
        }
    }
}

std::string DiskReadAheadText(const fs::path& folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        return "read-ahead unknown";
    }
    // A partition's queue is its disk's, one folder up.
    const fs::path device = "/sys/dev/block/" + std::to_string(major(info.st_dev)) + ":" +
                            std::to_string(minor(info.st_dev));
    // A partition has no queue folder of its own, so the first path fails to open and the second
    // is tried. A file system without a block device, such as tmpfs, matches neither and ends as
    // unknown.
    for (const fs::path& queue : {device / "queue", device / ".." / "queue"}) {
        std::ifstream setting(queue / "read_ahead_kb");
        unsigned long kilobytes = 0;
        if (setting >> kilobytes) {
            return "read-ahead " + std::to_string(kilobytes) + " KB";
        }
    }
    return "read-ahead unknown";
}

std::string LoadText()
{
    // The averages over the last 1, 5 and 15 minutes, in that order.
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) != 3) {
        return "unknown";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

bool WriteUserSettings(const fs::path& configHome)
{
    const fs::path file = configHome / "Brenmo" / "Orlecto.conf";
    fs::create_directories(file.parent_path());
    ::setenv("ORLECTO_SETTINGS", file.c_str(), 1);
    {
        // The block makes the record's constructor and destructor both run while ORLECTO_SETTINGS
        // names the file. The variable is removed afterwards, even if it was set before the call.
        const Settings record(kNoScreenDotsPerInch);
    }
    ::unsetenv("ORLECTO_SETTINGS");
    return fs::exists(file);
}

}  // namespace bench
