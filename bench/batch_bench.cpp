// SPDX-License-Identifier: GPL-3.0-or-later
// The whole orlecto-batch process, as a user runs it (no TZ in the
// environment, the settings file in its usual place, start-up included),
// against the floor of its scan: a C loop, itself a whole process, that
// reads the first 12000 bytes of every frame. The two run in turn, several
// times, on a warm cache; the figures are medians and their ratios.
// Then the same scan with the page cache dropped (cold_scan.h).
//   batch_bench [RUNS] [--keep] [--cold-only]
// The clips (a few GB on disk for the four-hour one) are made in the
// temporary folder; --keep leaves them (and the cold clip) there for the next run, which then
// takes them as they are. --cold-only measures the cold scan alone.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/cold_scan.h"
#include "tests/fixtures/moment.h"
#include "tests/fixtures/sparse_avi_clip.h"

namespace fs = std::filesystem;
using fixtures::DvSystem;
using fixtures::SparseAviLayout;
using fixtures::SparseAviOptions;

namespace {

using bench::Clock;
using bench::FileSystemName;
using bench::LoadText;
using bench::Median;
using bench::Run;
using bench::RunProcess;
using bench::SecondsSince;
using bench::UserEnvironment;
using bench::WriteUserSettings;

// Measures wall time, processor time and peak memory of batch runs on generated clips; the timed
// runs alternate with a floor program that is given the clip and a list of its frame positions.
// MakeClip() writes both files, Bench builds the command lines and runs them in pairs, and main()
// prints the medians. The steps share one output folder, so their order matters: the bitmaps of
// the one-second run are read back before the memory runs empty it. The goals are only printed and
// do not affect the exit status.
struct Clip {
    std::string name;
    fs::path avi;
    fs::path positions;
    uint32_t frames = 0;
};

bool MakeClip(Clip& clip, const fs::path& work, SparseAviOptions options)
{
    clip.avi = work / (clip.name + ".avi");
    clip.positions = work / (clip.name + ".positions");
    clip.frames = options.frames;
    std::error_code error;
    // The list holds 8 bytes a frame, so 90000 frames need exactly 720000 bytes. For a missing
    // list file_size() returns the largest value of its type, which is no multiple of 8, and the
    // clip is made anew.
    if (fs::file_size(clip.positions, error) == 8ull * options.frames && fs::exists(clip.avi)) {
        return true;  // kept from an earlier run
    }
    options.first = fixtures::Moment(2002, 5, 7, 9, 0, 0);
    fixtures::SparseAviClip writer;
    if (!writer.Write(clip.avi.string(), options)) {
        std::fprintf(stderr, "cannot write %s\n", clip.avi.c_str());
        return false;
    }
    // The list comes after the clip, so a first run cut short while writing the clip leaves no
    // list of full size, and the next run does not take the clip as finished.
    std::ofstream list(clip.positions, std::ios::binary);
    for (const uint64_t position : writer.framePositions()) {
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i) {
            // Least significant byte first, whatever the host's order: position 4660 (0x1234)
            // becomes 34 12 and six zero bytes.
            bytes[i] = static_cast<uint8_t>(position >> (8 * i));
        }
        list.write(reinterpret_cast<const char*>(bytes), 8);
    }
    return static_cast<bool>(list);
}

class Bench {
public:
    Bench(fs::path work, int runs) : m_work(std::move(work)), m_runs(runs)
    {
        // This has to be the folder that main() passes to WriteUserSettings(), or the runs would
        // not find that settings file.
        m_environment = UserEnvironment(m_work / "config");
    }

    // target is the script's path; main() puts it in the folder that alternate() empties, and
    // looks for the bitmaps there afterwards.
    std::vector<std::string> batch(const Clip& clip, const char* step, const std::string& target)
    {
        return {ORLECTO_BATCH_PROGRAM, "-q", "--step", step, clip.avi.string(), target};
    }
    std::vector<std::string> floor(const Clip& clip)
    {
        return {HEAD_READ_FLOOR_PROGRAM, clip.avi.string(), clip.positions.string()};
    }

    // Runs a and b in turn; a's target folder is emptied (untimed) before
    // each of its runs.
    struct Pair {
        // Entries with the same index come from the same turn, which medianRatio() relies on.
        std::vector<Run> a, b;
        double medianA() const { return Median(walls(a)); }
        double medianB() const { return Median(walls(b)); }
        double cpuA() const { return Median(cpus(a)); }
        double cpuB() const { return Median(cpus(b)); }
        static std::vector<double> cpus(const std::vector<Run>& runs)
        {
            std::vector<double> values;
            for (const Run& run : runs) {
                values.push_back(run.cpu);
            }
            return values;
        }
        // The median of the ratios turn by turn, not the ratio of the medians, so that a slow
        // spell of the machine weighs on both sides of a ratio. With a = 3, 4, 10 and b = 2, 4, 4
        // the ratios are 1.5, 1 and 2.5 and the result is 1.5, while the medians alone would give
        // 4 / 4 = 1.
        double medianRatio() const
        {
            std::vector<double> ratios;
            for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
                ratios.push_back(a[i].wall / b[i].wall);
            }
            return Median(ratios);
        }
        // Covers the recorded runs of both sides; the warm-up turn is not among them.
        bool ok() const
        {
            return std::all_of(a.begin(), a.end(), [](const Run& r) { return r.ok; }) &&
                   std::all_of(b.begin(), b.end(), [](const Run& r) { return r.ok; });
        }
        static std::vector<double> walls(const std::vector<Run>& runs)
        {
            std::vector<double> values;
            for (const Run& run : runs) {
                values.push_back(run.wall);
            }
            return values;
        }
    };

    // Makes runs + 1 turns and keeps the last runs of them: 8 turns for 7 results. On return
    // aFolder still holds what the last run of a wrote, and main() reads the bitmaps from there.
    Pair alternate(const std::vector<std::string>& a, const fs::path& aFolder,
                   const std::vector<std::string>& b, int runs)
    {
        Pair pair;
        for (int i = -1; i < runs; ++i) {  // run -1 warms up
            emptyFolder(aFolder);
            const Run ra = RunProcess(a, m_environment);
            const Run rb = RunProcess(b, m_environment);
            if (i >= 0) {
                pair.a.push_back(ra);
                pair.b.push_back(rb);
            }
        }
        return pair;
    }

    int runs() const { return m_runs; }
    const fs::path& work() const { return m_work; }

    // Deletes the folder itself and creates it again with its parents, so a missing folder is fine
    // too. A failure throws, as these are the overloads without an error code.
    static void emptyFolder(const fs::path& folder)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

private:
    fs::path m_work;
    int m_runs;
    std::vector<std::string> m_environment;
};

// The subpictures of a one-second run, read back to be written again.
struct FileCopy {
    // The bare file name, so that it can be joined to another folder.
    std::string name;
    std::vector<char> bytes;
};

// Takes the .bmp files alone, which leaves the script out, and holds their whole contents in
// memory, so that the plain loop spends no time reading. The order is whatever the directory
// gives.
std::vector<FileCopy> Bitmaps(const fs::path& folder)
{
    std::vector<FileCopy> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".bmp") {
            std::ifstream in(entry.path(), std::ios::binary);
            files.push_back({entry.path().filename().string(),
                             std::vector<char>(std::istreambuf_iterator<char>(in), {})});
        }
    }
    return files;
}

double ProcessCpuSeconds()
{
    // RUSAGE_SELF leaves child processes out, so the batch runs do not count here; the caller
    // takes the difference of two readings to time a stretch of its own work.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// A plain loop writing the same files into the same (emptied) folder, one
// open, one write and one close each.
struct LoopTime {
    // Stays at -1 when a file could not be opened or written in full.
    double wall = -1;
    double cpu = 0;
};

LoopTime PlainWriteLoop(const fs::path& folder, const std::vector<FileCopy>& files)
{
    // Emptied before both clocks are read, so the deleting is not part of the figures.
    Bench::emptyFolder(folder);
    const double cpuBefore = ProcessCpuSeconds();
    const auto start = Clock::now();
    for (const FileCopy& file : files) {
        const int fd = ::open((folder / file.name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A short write counts as a failure and is not continued, which keeps the loop to one
        // write a file.
        if (fd < 0 || ::write(fd, file.bytes.data(), file.bytes.size()) !=
                          static_cast<ssize_t>(file.bytes.size())) {
            return {};
        }
        ::close(fd);
    }
    return {SecondsSince(start), ProcessCpuSeconds() - cpuBefore};
}

bool SameFiles(const fs::path& folder, const std::vector<FileCopy>& files)
{
    const std::vector<FileCopy> now = Bitmaps(folder);
    // Equal counts rule out extra files; the loop below then looks each file up by name, since two
    // folders need not list their files in the same order.
    if (now.size() != files.size()) {
        return false;
    }
    for (const FileCopy& file : files) {
        std::ifstream in(folder / file.name, std::ios::binary);
        if (std::vector<char>(std::istreambuf_iterator<char>(in), {}) != file.bytes) {
            return false;
        }
    }
    return true;
}

// Wall time decides; the processor time (user and system) is printed beside
// it, since on a busy machine it drifts less.
void PrintPair(const char* what, const Bench::Pair& pair, const char* goal)
{
    // The ratio is the median over the turns, so it need not equal the quotient of the two times
    // printed before it.
    std::printf(
        "%-44s %8.3f s  floor %7.3f s  ratio %5.2f x  (goal %s); cpu %.3f s against %.3f "
        "s\n",
        what, pair.medianA(), pair.medianB(), pair.medianRatio(), goal, pair.cpuA(), pair.cpuB());
}

}  // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
    int runs = 7;
    bool keep = false;
    bool coldOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) {
            keep = true;
        } else if (std::strcmp(argv[i], "--cold-only") == 0) {
            coldOnly = true;
        } else {
            // Text that is no number gives 0 from atoi() and therefore one run; of several numbers
            // the last one counts.
            runs = std::max(1, std::atoi(argv[i]));
        }
    }
    // The name is fixed, so a later run finds the clips that --keep left.
    const fs::path work = fs::temp_directory_path() / "orlecto-batch-bench";
    fs::create_directories(work);
    std::printf("temporary folder %s on %s; load %s; %d runs each, medians\n", work.c_str(),
                FileSystemName(work).c_str(), LoadText().c_str(), runs);
    if (!WriteUserSettings(work / "config")) {
        std::fprintf(stderr, "cannot write the settings file\n");
        return 1;
    }
    if (coldOnly) {
        MeasureColdScan(work, runs, keep);
        // Without --keep the whole folder goes, including clips that an earlier run had kept.
        if (!keep) {
            fs::remove_all(work);
        }
        return 0;
    }
    // One hour of PAL: 3600 seconds of 25 frames make 90000.
    const SparseAviOptions hourOptions{SparseAviLayout::OpenDmlType1, DvSystem::Pal, 90000, {}, 25};
    Clip hour{"hour", {}, {}, 0}, tenth{"tenth", {}, {}, 0}, single{"single", {}, {}, 0};
    Clip idx1{"idx1", {}, {}, 0}, fourHours{"four-hours", {}, {}, 0};
    // The copies differ from the hour in their number of frames alone, so a difference in time
    // comes from the length: 9000 frames are six minutes and 360000 are four hours.
    auto shortOptions = hourOptions, singleOptions = hourOptions, fourOptions = hourOptions;
    shortOptions.frames = 9000;
    singleOptions.frames = 1;
    fourOptions.frames = 4 * 90000;
    const SparseAviOptions idx1Options{SparseAviLayout::Idx1Type2, DvSystem::Ntsc, 27960, {}, 30};
    const auto built = Clock::now();
    if (!MakeClip(hour, work, hourOptions) || !MakeClip(tenth, work, shortOptions) ||
        !MakeClip(single, work, singleOptions) || !MakeClip(idx1, work, idx1Options) ||
        !MakeClip(fourHours, work, fourOptions)) {
        return 1;
    }
    std::printf(
        "clips: OpenDML type 1 PAL of 90000, 9000, 1 and 360000 frames (as dvgrab lays "
        "them out), idx1 type 2 NTSC of 27960 frames; sparse, built in %.1f s\n",
        SecondsSince(built));

    Bench bench(work, runs);
    const fs::path out = work / "out";
    const std::string script = (out / "bench.sst").string();
    const auto dayHour =
        bench.alternate(bench.batch(hour, "day", script), out, bench.floor(hour), runs);
    const auto dayIdx1 =
        bench.alternate(bench.batch(idx1, "day", script), out, bench.floor(idx1), runs);
    const auto dayTenth =
        bench.alternate(bench.batch(tenth, "day", script), out, bench.floor(tenth), runs);
    const auto daySingle =
        bench.alternate(bench.batch(single, "day", script), out, bench.floor(single), runs);
    // Checked before anything is printed, because a failed run would distort the medians.
    if (!dayHour.ok() || !dayIdx1.ok() || !dayTenth.ok() || !daySingle.ok()) {
        std::fprintf(stderr, "a run failed\n");
        return 1;
    }
    PrintPair("OpenDML hour (90000 frames), one-day step", dayHour, "<= 1.2 x");
    PrintPair("idx1 type 2 (27960 frames), one-day step", dayIdx1, "<= 1.5 x");
    // Subtracting the shorter clip cancels the costs that do not grow with the length, such as
    // start-up. With 0.50 s for the hour and 0.14 s for the tenth, 0.36 s over 81000 frames gives
    // 4.44 us a frame.
    const double perFrame = (dayHour.medianA() - dayTenth.medianA()) / (90000 - 9000);
    const double floorPerFrame = (dayHour.medianB() - dayTenth.medianB()) / (90000 - 9000);
    std::printf("%-44s %8.2f us floor %7.2f us  ratio %5.2f x  (goal <= 1.1 x)\n",
                "per frame (90000 minus 9000 frames)", 1e6 * perFrame, 1e6 * floorPerFrame,
                perFrame / floorPerFrame);
    PrintPair("start-up (one-frame clip)", daySingle, "reported");

    // The one-second step: 3600 subpictures, against writing the same
    // files with a plain loop into the same folder.
    const auto second =
        bench.alternate(bench.batch(hour, "second", script), out, bench.floor(hour), runs);
    // out still holds the files of the last one-second run; peakOf() below empties it, so they
    // have to be read now.
    const std::vector<FileCopy> files = Bitmaps(out);
    std::vector<double> loops, loopCpus;
    // Turn -1 warms up and is dropped, as in alternate().
    for (int i = -1; i < runs; ++i) {
        const LoopTime time = PlainWriteLoop(work / "plain", files);
        if (i >= 0) {
            loops.push_back(time.wall);
            loopCpus.push_back(time.cpu);
        }
    }
    const bool identical = SameFiles(work / "plain", files);
    // Both runs scan the same clip, so the difference is what the additional subpictures cost.
    // With 0.9 s against 0.5 s the extra is 0.4 s, and a plain loop of 0.1 s makes the ratio 4.
    const double extra = second.medianA() - dayHour.medianA();
    const double loop = Median(loops);
    std::printf(
        "one-second step on the hour: %zu subpictures, %.3f s; extra over one-day step "
        "%.3f s; plain loop writing the same files %.3f s (%s); ratio %.2f x (goal <= 5 x)\n",
        files.size(), second.medianA(), extra, loop, identical ? "identical files" : "FILES DIFFER",
        extra / loop);
    const double extraCpu = second.cpuA() - dayHour.cpuA();
    std::printf("  the same in processor time: extra %.3f s, plain loop %.3f s, ratio %.2f x\n",
                extraCpu, Median(loopCpus), extraCpu / Median(loopCpus));

    // Three runs whatever RUNS says, without the floor program. A failed run counts as -1, so a
    // single failure still leaves a real peak as the median: -1, 51200 and 52224 give 51200.
    const auto peakOf = [&](const Clip& clip) {
        std::vector<double> peaks;
        for (int i = 0; i < 3; ++i) {
            Bench::emptyFolder(out);
            const Run run =
                RunProcess(bench.batch(clip, "day", script), UserEnvironment(work / "config"));
            peaks.push_back(run.ok ? static_cast<double>(run.peakKib) : -1);
        }
        return Median(peaks);
    };
    const double hourPeak = peakOf(hour);
    const double fourPeak = peakOf(fourHours);
    // The peaks are in KiB, hence the division by 1024. An hour at 51200 and four hours at 56320
    // print as 50.0 MB, 55.0 MB and +10.0 %.
    std::printf(
        "peak memory, one-day step: hour %.1f MB, four hours %.1f MB: %+.1f %% (goal <= "
        "+10 %%)\n",
        hourPeak / 1024, fourPeak / 1024, 100 * (fourPeak / hourPeak - 1));
    std::printf("load at the end %s\n", LoadText().c_str());
    // The figures for a warm cache are all taken by now, so dropping the cache cannot disturb
    // them.
    MeasureColdScan(work, runs, keep);
    if (keep) {
        std::printf("clips kept in %s\n", work.c_str());
    } else {
        fs::remove_all(work);
    }
    // Failures in the one-day pairs have already returned 1 above, so the one-second pair and the
    // comparison of the files are what is left to report.
    return identical && second.ok() ? 0 : 1;
}
