// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run from the window against the whole batch command: the real
// main window on the offscreen platform presses START on an hour of PAL and
// stops the clock at the request of the completion sound; orlecto-batch is
// started as a process on the same clip with the same settings file. Runs
// alternate, medians are compared, at the one-day and the one-second step.
// While the window runs, a 10 ms timer on its thread measures the longest
// gap between its ticks: how long the window could not answer input.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/error_box.h"
#include "settings/settings.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "ui/color_button.h"
#include "ui/main_dlg.h"

namespace fs = std::filesystem;

namespace {

constexpr int kTickMs = 10;

struct WindowRun {
    double seconds = -1;
    double longestGapMs = 0;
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
    window.SetCompletionSound([&] {
        run.seconds = clock.nsecsElapsed() * 1e-9;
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

    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        run.longestGapMs = std::max(run.longestGapMs, sinceTick.nsecsElapsed() * 1e-6);
        sinceTick.restart();
    });
    ticks.start(kTickMs);
    sinceTick.start();
    clock.start();
    window.m_btnStart->click();
    loop.exec();
    ticks.stop();
    window.close();
    return run;
}

double RunBatch(const std::string& clip, const fs::path& target, const std::string& settingsFile)
{
    EmptyFolder(target);
    QProcess batch;
    QElapsedTimer clock;
    clock.start();
    batch.start(QStringLiteral(ORLECTO_BATCH_PATH),
                {QStringLiteral("--quiet"), QStringLiteral("--settings"),
                 QString::fromStdString(settingsFile), QString::fromStdString(clip),
                 QString::fromStdString((target / "bench.sst").string())});
    if (!batch.waitForFinished(600000) || batch.exitCode() != 0) {
        return -1;
    }
    return clock.nsecsElapsed() * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

bool Compare(const char* name, int step, int runs, const std::string& clip, const fs::path& work,
             const std::string& settingsFile)
{
    g_pSettings->step = step;
    g_pSettings->saveSettings();
    std::vector<double> window, batch;
    double longestGapMs = 0;
    for (int i = 0; i < runs; ++i) {
        const WindowRun run = RunWindow(clip, work / "window", step);
        const double batchSeconds = RunBatch(clip, work / "batch", settingsFile);
        if (run.seconds < 0 || batchSeconds < 0) {
            std::fprintf(stderr, "%s: a run failed\n", name);
            return false;
        }
        window.push_back(run.seconds);
        batch.push_back(batchSeconds);
        longestGapMs = std::max(longestGapMs, run.longestGapMs);
    }
    const double w = Median(window), b = Median(batch);
    std::printf("%-10s window %.3f s, batch %.3f s (medians of %d), window/batch %.2f, "
                "longest gap of the %d ms timer %.1f ms\n",
                name, w, b, runs, w / b, kTickMs, longestGapMs);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const uint32_t frames = 3600 * fixtures::SparseDvClip::kFramesPerSecond;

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
    bool ok = false;
    {
        auto settings = std::make_unique<Settings>();
        g_pSettings = settings.get();
        std::printf("one hour of PAL (%u frames), START to the sound request against the whole "
                    "orlecto-batch process\n",
                    frames);
        ok = Compare("one day", 2, runs, clip, work, settingsFile) &&
             Compare("one second", 0, runs, clip, work, settingsFile);
        g_pSettings = nullptr;
    }
    fs::remove_all(work);
    return ok ? 0 : 1;
}
