#pragma once

#include <QStringList>
#include <csignal>

// Exit statuses of orlecto-batch.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCannotUse = 1;      // the clip or the target could not be used
inline constexpr int kExitUsage = 2;          // the command line is wrong
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C, as shells count SIGINT

// Raised by the job's thread at its end to wake the waiting command; blocked
// in every thread, like the stop signals, and never acted on by default.
inline constexpr int kJobEndedSignal = SIGUSR1;

// The whole command after the application object exists. stopSignals are
// blocked in every thread of the process; the command takes them with
// sigtimedwait while the job runs and stops the job the way STOP does.
int RunBatchCommand(const QStringList& arguments, const sigset_t& stopSignals);
