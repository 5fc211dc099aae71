// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <string>

// What the program's command line asks for: orlecto [CLIP], --help,
// --version. Qt's own options have been taken out by QApplication before the
// window's arguments are parsed; --help and --version are recognised before
// that, so they work without a display.
struct WindowArguments {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    QString clip;           // absolute; empty when none was given
    int clipArgument = -1;  // its place in the arguments, program name 0; -1: none
    QString message;        // the text to print for Help, Version and UsageError
};

// From the raw arguments (program name first): Help or Version when either
// option is present, else Run, leaving the rest for ParseWindowArguments.
WindowArguments EarlyWindowArguments(const QStringList& arguments);
WindowArguments ParseWindowArguments(const QStringList& arguments);

// The clip's path as the system takes it: the bytes of argv[clipArgument]
// (argv after QApplication took Qt's options out, which arguments() decodes
// one to one), made absolute and clean as clip is. A name that is no UTF-8
// keeps its bytes, which the decoded clip has lost.
std::string ClipPathBytes(const WindowArguments& parsed, int argc, char** argv);

// The program has somewhere to show its window: a display in the environment
// or a platform named for Qt (QT_QPA_PLATFORM or -platform).
bool HasDisplay(const QStringList& arguments);

// The one line printed instead of starting without a display.
QString NoDisplayMessage();
