#include <pthread.h>
#include <QGuiApplication>
#include <csignal>

#include "batch/batch_command.h"

// orlecto-batch [options] CLIP TARGET.sst
int main(int argc, char** argv)
{
    // Ctrl-C is blocked here, before any thread exists, so that every thread
    // inherits the mask and the command alone takes the signal, with
    // sigtimedwait, between progress lines: no work in a signal handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigset_t blocked = stopSignals;
    sigaddset(&blocked, kJobEndedSignal);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);

    // The subpictures are drawn with QtGui fonts, which need a GUI
    // application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    return RunBatchCommand(QGuiApplication::arguments(), stopSignals);
}
