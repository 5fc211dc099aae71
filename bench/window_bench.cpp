// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run from the window against the whole batch command: the real
// main window on the offscreen platform presses START on an hour of PAL and
// stops the clock at the request of the completion sound; orlecto-batch is
// started as a process on the same clip with the same settings file. Runs
// alternate, medians are compared, at the one-day and the one-second step on
// an idle machine, and at the one-second step on a busy one: a process of its
// own keeps one busy thread fewer than the processor has cores spinning for
// both sides alike, as another tape being encoded would.
// While the window runs, a 10 ms timer on its thread measures the longest
// gap between its ticks (how long the window could not answer input), and
// the processor time of the GUI thread, of the whole window process (the
// job's thread among it) and of the batch process are taken, with the
// preview's paints, so the window's share of the run can be read off.
//   window_bench [RUNS]
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "media/demuxer_index.h"
#include "platform/error_box.h"
#include "preview/preview_wnd.h"
#include "settings/settings.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "ui/color_button.h"
#include "ui/main_dlg.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTickMs = 10;
constexpr char kSpinOption[] = "--spin";

struct WindowRun {
    double seconds = -1;
    double longestGapMs = 0;
    double guiCpu = 0;      // seconds of the GUI thread during the run
    double processCpu = 0;  // seconds of every thread of the window's process
    int previewPaints = 0;
    int threads = 0;  // of the process when the run has ended
};

struct BatchRun {
    double seconds = -1;
    double cpu = 0;
};

double ClockSeconds(clockid_t clock)
{
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

double ChildrenCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Qt's pooled threads wait half a minute before they end, so any that the
// window's drawing started are still counted when the run ends.
int ThreadsOfThisProcess()
{
    std::error_code error;
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/task", error), fs::directory_iterator()));
}

int Cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0) {
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    return CPU_COUNT(&set);
}

std::string LoadText()
{
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) != 3) {
        return "unknown";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// The load: threads that spin until standard input ends (the bench closes
// it, or dies).
int Spin(int threads)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
    for (int i = 0; i < threads; ++i) {
        spinners.emplace_back([&stop] {
            volatile uint64_t turns = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                turns = turns + 1;
            }
        });
    }
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    stop = true;
    for (auto& spinner : spinners) {
        spinner.join();
    }
    return 0;
}

// The spinning process while it lives.
class BusyMachine {
public:
    explicit BusyMachine(int threads)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kSpinOption), QString::number(threads)});
        m_process.waitForStarted();
        // Let the spinners reach every core before the first run.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ~BusyMachine()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
};

// Counts the paints of the preview.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

void EmptyFolder(const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
}

WindowRun RunWindow(const std::string& clip, const fs::path& target, int step)
{
    EmptyFolder(target);
    g_pSettings->targetdir = target.string();
    g_pSettings->pattern = "bench";
    g_pSettings->step = step;

    CMainDlg window;
    QEventLoop loop;
    QElapsedTimer clock;
    WindowRun run;
    double guiCpuStart = 0;
    double processCpuStart = 0;
    window.SetCompletionSound([&] {
        run.seconds = clock.nsecsElapsed() * 1e-9;
        run.guiCpu = ClockSeconds(CLOCK_THREAD_CPUTIME_ID) - guiCpuStart;
        run.processCpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;
        loop.quit();
    });
    window.show();
    if (!window.m_pageSource.openClip(clip)) {
        return {};
    }
    QCoreApplication::processEvents();
    for (int page = 0; page < 3; ++page) {
        window.m_btnNext->click();
    }
    QCoreApplication::processEvents();

    PaintCounter paints;
    window.m_preview->installEventFilter(&paints);
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() * 1e-6);
        sinceTick.restart();
    });
    ticks.start(kTickMs);
    sinceTick.start();
    guiCpuStart = ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
    processCpuStart = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    clock.start();
    window.m_btnStart->click();
    loop.exec();
    ticks.stop();
    run.previewPaints = paints.paints;
    run.threads = ThreadsOfThisProcess();
    window.m_preview->removeEventFilter(&paints);
    window.close();
    return run;
}

BatchRun RunBatch(const std::string& clip, const fs::path& target, const std::string& settingsFile)
{
    EmptyFolder(target);
    QProcess batch;
    QElapsedTimer clock;
    const double cpuBefore = ChildrenCpuSeconds();
    clock.start();
    batch.start(QStringLiteral(ORLECTO_BATCH_PROGRAM),
                {QStringLiteral("--quiet"), QStringLiteral("--settings"),
                 QString::fromStdString(settingsFile), QString::fromStdString(clip),
                 QString::fromStdString((target / "bench.sst").string())});
    if (!batch.waitForFinished(600000) || batch.exitCode() != 0) {
        return {};
    }
    BatchRun run;
    run.seconds = clock.nsecsElapsed() * 1e-9;
    run.cpu = ChildrenCpuSeconds() - cpuBefore;
    return run;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

struct Figure {
    const char* name;
    int step;
    int busyThreads;  // 0: the machine as it is
};

bool Compare(const Figure& figure, int runs, const std::string& clip, const fs::path& work,
             const std::string& settingsFile)
{
    g_pSettings->step = figure.step;
    g_pSettings->saveSettings();
    const std::string loadBefore = LoadText();
    std::unique_ptr<BusyMachine> busy;
    if (figure.busyThreads > 0) {
        busy = std::make_unique<BusyMachine>(figure.busyThreads);
        if (!busy->running()) {
            std::fprintf(stderr, "%s: the busy threads did not start\n", figure.name);
            return false;
        }
    }
    std::vector<double> window, batch, guiCpu, guiShare, processCpu, batchCpu, paintRate;
    double longestGapMs = 0;
    int threads = 0;
    for (int i = 0; i < runs; ++i) {
        const WindowRun run = RunWindow(clip, work / "window", figure.step);
        const BatchRun batchRun = RunBatch(clip, work / "batch", settingsFile);
        if (run.seconds < 0 || batchRun.seconds < 0) {
            std::fprintf(stderr, "%s: a run failed\n", figure.name);
            return false;
        }
        window.push_back(run.seconds);
        batch.push_back(batchRun.seconds);
        guiCpu.push_back(run.guiCpu);
        guiShare.push_back(run.guiCpu / run.seconds);
        processCpu.push_back(run.processCpu);
        batchCpu.push_back(batchRun.cpu);
        paintRate.push_back(run.previewPaints / run.seconds);
        longestGapMs = std::max(longestGapMs, run.longestGapMs);
        threads = std::max(threads, run.threads);
    }
    busy.reset();
    const double w = Median(window), b = Median(batch);
    std::printf("%-22s window %.3f s, batch %.3f s (medians of %d), window/batch %.2f\n",
                figure.name, w, b, runs, w / b);
    std::printf(
        "%-22s GUI thread %.3f s of processor time (%.1f %% of the run's wall time), "
        "window process %.3f s, batch process %.3f s; preview paints %.1f a second; "
        "longest gap of the %d ms timer %.1f ms; at most %d threads in the window's process "
        "after a run; load %s before, %s after\n",
        "", Median(guiCpu), 100 * Median(guiShare), Median(processCpu), Median(batchCpu),
        Median(paintRate), kTickMs, longestGapMs, threads, loadBefore.c_str(), LoadText().c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], kSpinOption) == 0) {
        return Spin(std::max(1, std::atoi(argv[2])));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // FFmpeg's own log stays quiet, as in the program and the batch command.
    SetDemuxerLogging(false);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const uint32_t frames = 3600 * fixtures::SparseDvClip::kFramesPerSecond;
    const int cores = Cores();

    const fs::path work =
        fs::temp_directory_path() / ("orlecto-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string clip = (work / "hour.avi").string();
    const std::string settingsFile = (work / "Orlecto.conf").string();
    ::setenv("ORLECTO_SETTINGS", settingsFile.c_str(), 1);

    SYSTEMTIME first{};
    first.wYear = 2002, first.wMonth = 5, first.wDay = 7, first.wHour = 9;
    fixtures::SparseDvClip builder;
    if (!builder.Write(clip, frames, first)) {
        std::fprintf(stderr, "cannot write %s\n", clip.c_str());
        return 1;
    }
    // Both sides print their boxes instead of waiting for a click.
    SetErrorBoxHandler(PrintErrorBoxToStderr);
    bool ok = true;
    {
        auto settings = std::make_unique<Settings>();
        g_pSettings = settings.get();
        std::printf(
            "one hour of PAL (%u frames), START to the sound request against the whole "
            "orlecto-batch process; %d cores\n",
            frames, cores);
        char busyName[64];
        std::snprintf(busyName, sizeof busyName, "one second, busy (%d)", cores - 1);
        const Figure figures[] = {
            {"one day", 2, 0}, {"one second", 0, 0}, {busyName, 0, std::max(1, cores - 1)}};
        for (const Figure& figure : figures) {
            ok = ok && Compare(figure, runs, clip, work, settingsFile);
        }
        g_pSettings = nullptr;
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}
