// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/batch/batch_run.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace batch_test {

// Runs the batch command as a child process for the tests and reads back what it left on disk.
// RunBatch calls the hook on the calling thread between start and the final wait, then collects
// exit status and output; a failed start, a crash or a run over three minutes records a test
// failure and yields the default result with exit code -1. The default environment is read at each
// call, so a SettingsFile must exist before RunBatch is called for the child to inherit its
// variable.
BatchRun RunBatch(const QStringList& arguments, const std::function<void(QProcess&)>& whileRunning,
                  const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORLECTO_BATCH_PATH), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "orlecto-batch did not start";
        return {};
    }
    if (whileRunning) {
        whileRunning(process);
    }
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "orlecto-batch did not end normally";
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

BatchRun RunBatchSignalledOnceFileExists(const QStringList& arguments, const std::string& file,
                                         int signal)
{
    return RunBatch(arguments, [&](QProcess& process) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // The wait of one millisecond also paces the polling.
        while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < giveUp &&
               !process.waitForFinished(1)) {
        }
        ::kill(static_cast<pid_t>(process.processId()), signal);
    });
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::vector<std::string> EventLines(const std::string& script)
{
    std::ifstream in(script, std::ios::binary);
    std::string line;
    std::vector<std::string> events;
    bool inEvents = false;
    while (std::getline(in, line)) {
        // The file is read as binary and getline splits at LF only, so the CR is still there.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (inEvents) {
            events.push_back(line);
        }
        // Set after the push above, so the SP_NUMBER heading itself is not returned as an event.
        inEvents = inEvents || line.rfind("SP_NUMBER", 0) == 0;
    }
    return events;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> FileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string BitmapName(int number)
{
    char name[32];
    // Four digits are a minimum: 12 gives trip.0012.bmp, 10000 gives trip.10000.bmp.
    std::snprintf(name, sizeof name, "trip.%04d.bmp", number);
    return name;
}

SettingsFile::SettingsFile()
{
    ::setenv("ORLECTO_SETTINGS", path().c_str(), 1);
}

// The variable is removed, not restored to an earlier value, so two of these objects must not
// overlap.
SettingsFile::~SettingsFile()
{
    ::unsetenv("ORLECTO_SETTINGS");
}

}  // namespace batch_test
