// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

#include "orlecto_version.h"

namespace {

QString HelpText()
{
    return QStringLiteral(
        "Usage: orlecto [CLIP]\n"
        "Turns the recording date and time of a DV clip into DVD subtitles, in a window.\n"
        "CLIP, a DV AVI file, is opened at start as if it had been chosen on the\n"
        "source page.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Show this help and exit.\n"
        "  -v, --version  Show the version and exit.\n"
        "\n"
        "Qt's own options (such as -platform or -style) are accepted as well.\n"
        "orlecto-batch runs the same job without a window.");
}

// Matches whole arguments only, so "--help=x" is not help and ends up as an unknown option.
bool IsOneOf(const QString& argument, const char* shortName, const char* longName)
{
    return argument == QLatin1String(shortName) || argument == QLatin1String(longName);
}

// Starts from a fresh result, so a usage error carries no clip and a clipArgument of -1.
WindowArguments Usage(const QString& problem)
{
    WindowArguments arguments;
    arguments.action = WindowArguments::Action::UsageError;
    arguments.message = QStringLiteral("orlecto: %1\nTry 'orlecto --help'.").arg(problem);
    return arguments;
}

}  // namespace

WindowArguments EarlyWindowArguments(const QStringList& arguments)
{
    WindowArguments early;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // What follows "--" is a name, so a clip called "-h" can still be opened.
        if (arguments[i] == QLatin1String("--")) {
            break;
        }
        if (IsOneOf(arguments[i], "-h", "--help")) {
            early.action = WindowArguments::Action::Help;
            early.message = HelpText();
            return early;
        }
        if (IsOneOf(arguments[i], "-v", "--version")) {
            early.action = WindowArguments::Action::Version;
            early.message = QStringLiteral(ORLECTO_VERSION_LINE);
            // The first of the two options wins: "--version --help" shows the version.
            return early;
        }
    }
    return early;
}

WindowArguments ParseWindowArguments(const QStringList& arguments)
{
    // Scanning for help and version first lets them win over errors: "--bogus --help" shows the
    // help instead of a complaint.
    WindowArguments parsed = EarlyWindowArguments(arguments);
    if (parsed.action != WindowArguments::Action::Run) {
        return parsed;
    }
    QStringList positional;
    int clipArgument = -1;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Only the first "--" ends the options; a second one counts as a clip name. So does a lone
        // "-", which the size test below lets through.
        if (!optionsEnded && argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            return Usage(QStringLiteral("unknown option '%1'").arg(argument));
        } else {
            positional << argument;
            // Kept beside the decoded text so that ClipPathBytes can go back to the same entry of
            // argv.
            clipArgument = static_cast<int>(i);
        }
    }
    if (positional.size() > 1) {
        return Usage(QStringLiteral("expected at most one CLIP, got %1").arg(positional.size()));
    }
    if (!positional.isEmpty()) {
        // Resolved against the current directory at the time of parsing.
        parsed.clip = QDir::cleanPath(QFileInfo(positional.constFirst()).absoluteFilePath());
        parsed.clipArgument = clipArgument;
    }
    return parsed;
}

std::string ClipPathBytes(const WindowArguments& parsed, int argc, char** argv)
{
    // Turns away -1 for no clip, 0 for the program name, and an index past the end of argv.
    if (parsed.clipArgument <= 0 || parsed.clipArgument >= argc) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path given(argv[parsed.clipArgument]);
    const std::filesystem::path absolute = std::filesystem::absolute(given, error);
    // If the current directory cannot be had, the path is cleaned as given and may stay relative.
    // The cleaning works on the text alone and follows no symbolic links.
    std::string clean = (error ? given : absolute).lexically_normal().string();
    // The size test keeps the root folder "/" from becoming empty.
    if (clean.size() > 1 && clean.back() == '/') {
        clean.pop_back();  // as QDir::cleanPath gives a folder
    }
    return clean;
}

bool HasDisplay(const QStringList& arguments)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable that is set but empty counts as missing.
        if (!qEnvironmentVariableIsEmpty(variable)) {
            return true;
        }
    }
    // Needs the raw arguments, because QApplication removes -platform from its own list.
    return arguments.contains(QLatin1String("-platform"));
}

QString NoDisplayMessage()
{
    return QStringLiteral(
        "orlecto: no display found; it needs a desktop session (use orlecto-batch to make "
        "subtitles without a window).");
}
