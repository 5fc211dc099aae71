// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/font_preload.h"
#include "batch/stop_signals.h"

namespace {

// Qt's platform start-up speaks of the desktop session ("QStandardPaths:
// XDG_RUNTIME_DIR not set" on a machine without one), which a command
// without a window has no use for and its user did not cause. Only its
// critical and fatal messages are shown.
void KeepPlatformNotesQuiet(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

}  // namespace

// orlecto-batch [options] CLIP TARGET.sst, run by the launcher of that name
int main(int argc, char** argv)
{
    // First of all, before any thread exists, so that every thread inherits
    // the blocked stop signals. The launcher (launcher_main.cpp) blocked them
    // before this program was loaded; signals that came meanwhile are pending
    // and taken now.
    StopSignals stops;

    // While Qt starts and the job scans; no font is touched before Wait.
    FontPreload fonts;

    // The subpictures are drawn with QtGui fonts, which need a GUI
    // application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const QtMessageHandler previous = qInstallMessageHandler(KeepPlatformNotesQuiet);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    // argv as the user gave it, less what Qt took: file names are bytes,
    // which QGuiApplication::arguments() would decode. The job scans while
    // the fonts load, and waits for them before it draws its first caption.
    const int status = RunBatchCommand(std::vector<std::string>(argv, argv + argc), stops,
                                       [&fonts] { fonts.Wait(); });
    // Before the application object goes, which closes Qt's fonts.
    fonts.Wait();
    return status;
}
