// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// orlecto-batch run as a separate process, as a user runs it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "tests/fixtures/temp_dir.h"

namespace batch_test {

struct BatchRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command with arguments in environment; whileRunning, when given,
// is called once the process has started.
BatchRun RunBatch(const QStringList& arguments,
                  const std::function<void(QProcess&)>& whileRunning = {},
                  const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Runs the command with arguments and sends it signal as soon as file
// exists, as a user stops it once the output has begun; a minute on, or when
// the command has already ended, the signal goes all the same (and the
// caller's checks fail).
BatchRun RunBatchSignalledOnceFileExists(const QStringList& arguments, const std::string& file,
                                         int signal);

QString Q(const std::string& text);

// The event lines of a script, CR LF removed.
std::vector<std::string> EventLines(const std::string& script);

std::string ReadAll(const std::string& path);

// The names of the files in folder, sorted.
std::vector<std::string> FileNames(const std::string& folder);

// "trip.0012.bmp".
std::string BitmapName(int number);

// A settings file in a folder of its own, named by ORLECTO_SETTINGS while the
// object lives, so the tests never see the user's own file.
class SettingsFile {
public:
    SettingsFile();
    ~SettingsFile();
    std::string path() const { return m_folder.file("Orlecto.conf"); }

private:
    fixtures::TempDir m_folder;
};

}  // namespace batch_test
