#pragma once

#include <QStringList>
#include <csignal>

// Exit statuses of orlecto-batch.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCannotUse = 1;      // the clip or the target could not be used
inline constexpr int kExitUsage = 2;          // the command line is wrong
inline constexpr int kExitInterrupted = 130;  // stopped by Ctrl-C, as shells count SIGINT

// The whole command after the application object exists. stopSignals are
// blocked in every thread of the process; the command takes them with
// sigtimedwait while the job runs and stops the job the way STOP does.
int RunBatchCommand(const QStringList& arguments, const sigset_t& stopSignals);
