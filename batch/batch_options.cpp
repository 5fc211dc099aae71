// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <QCommandLineParser>

#include "job/output_formats.h"
#include "orlecto_version.h"
#include "platform/readable_text.h"

namespace {

std::optional<int32_t> StepFromName(const QString& name)
{
    const auto step = StepNamed(name.toStdString());
    return step ? std::optional<int32_t>(Stored(*step)) : std::nullopt;
}

// "sst, spumux, srt or vtt": the outputs that are written, in their order.
QString WrittenOutputNames()
{
    QStringList names;
    for (const OutputFormat& format : kOutputFormats) {
        if (format.written) {
            names << QString::fromUtf8(format.name.data(), qsizetype(format.name.size()));
        }
    }
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// How the words of a command line turn back into the bytes given to the
// system and into the text shown.
struct ArgumentText {
    std::string (*bytes)(const QString& word);
    std::string (*shown)(const QString& text);
};

// Words decoded as Qt decodes them (UTF-8).
const ArgumentText kDecodedWords{
    [](const QString& word) { return word.toStdString(); },
    [](const QString& text) { return text.toStdString(); },
};

// Words that hold the command line's bytes one to a character (Latin-1),
// which gives every byte back as it was. The options are ASCII, so they
// parse as they would decoded.
const ArgumentText kByteWords{
    [](const QString& word) { return word.toLatin1().toStdString(); },
    [](const QString& text) { return ReadableText(text.toLatin1().toStdString()); },
};

BatchOptions UsageError(const ArgumentText& words, const QString& what)
{
    BatchOptions options;
    options.action = BatchOptions::Action::UsageError;
    options.message = words.shown(what) + "\nTry 'orlecto-batch --help' for more information.";
    return options;
}

// The unknown option as the user typed it ("--fast", "-x"), which the
// parser reports without its dashes.
QString TypedOption(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--")) {
            break;
        }
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed == QLatin1String("--") + name || typed == QLatin1String("-") + name) {
            return typed;
        }
    }
    return (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
}

// The parser's own error in the style of the command's other messages:
// lower case, no closing full stop.
QString InOurStyle(QString text)
{
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return text;
}

QString ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("unknown option '%1'").arg(TypedOption(arguments, unknown.first()));
    }
    return InOurStyle(parser.errorText());
}

// Appended to the parser's list of options and arguments.
constexpr const char* kHelpEnd =
    "\n"
    "The target folder must exist; the script and the bitmaps are written into it,\n"
    "and nothing else is changed. Files of an earlier run that the new lists do\n"
    "not name (bitmaps, PNGs, lists of outputs not chosen) are named in the\n"
    "summary, never deleted.\n"
    "\n"
    "Examples:\n"
    "  mkdir -p dvd && orlecto-batch tape1.avi dvd/trip.sst\n"
    "      One subpicture per recorded second, with the stored look.\n"
    "  orlecto-batch --step minute --quiet tape1.avi dvd/trip.sst\n"
    "      One per minute, printing nothing but errors.\n"
    "  orlecto-batch --settings look.conf tape1.avi dvd/trip.sst\n"
    "      The look from another settings file.\n"
    "\n"
    "Exit status: 0 when the whole clip was scanned, 1 when the clip or the target\n"
    "could not be used or a file could not be written, 2 for a wrong command line,\n"
    "128 + n when stopped by signal n (130 Ctrl-C, 143 SIGTERM, 129 SIGHUP); the\n"
    "script then lists exactly the bitmaps written.";

BatchOptions ParseWords(const QStringList& arguments, const ArgumentText& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes DVD subtitles for the recording date and time of a DV clip (AVI, raw DV,\n"
        "QuickTime or Matroska): the subtitle script TARGET.sst and one BMP subpicture\n"
        "per run of equal recording time, in the script's folder and named after it. The\n"
        "caption's look comes from the settings file of the program, which is only read."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the product version and exit."));
    const QCommandLineOption step(
        QStringLiteral("step"),
        QStringLiteral("One subpicture per run of equal recording second, minute or day (default: "
                       "the stored step). Example: --step minute"),
        QStringLiteral("second|minute|day"));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral(
            "Read the step and the caption's look from FILE instead of the program's settings file "
            "(which ORLECTO_SETTINGS may name). Example: --settings look.conf"),
        QStringLiteral("FILE"));
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Write these outputs, comma-separated: sst (the script and BMPs), spumux "
                       "(TARGET.spumux.xml and PNGs), srt, vtt (default: the stored choice). "
                       "Example: --format sst,spumux"),
        QStringLiteral("LIST"));
    const QCommandLineOption quiet(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Print neither the progress line nor the summary; errors are still printed. "
                       "Example: -q"));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QStringLiteral("Also print what FFmpeg notes while reading a QuickTime clip (as "
                       "ORLECTO_FFMPEG_LOG=info does)."));
    parser.addOptions({help, version, step, format, settings, quiet, verbose});
    parser.addPositionalArgument(QStringLiteral("CLIP"),
                                 QStringLiteral("The DV clip: AVI (type 1 or type 2), raw DV (.dv, .dif), "
                                                "QuickTime (.mov) or Matroska (.mkv), told "
                                                "apart by its bytes."));
    parser.addPositionalArgument(
        QStringLiteral("TARGET.sst"),
        QStringLiteral("The subtitle script to write, in an existing folder; its name without the "
                       "extension is the pattern of the bitmaps' names (dvd/trip.sst: "
                       "dvd/trip.0001.bmp, dvd/trip.0002.bmp, ...)."));

    if (!parser.parse(arguments)) {
        return UsageError(words, ParseError(parser, arguments));
    }
    BatchOptions options;
    if (parser.isSet(help)) {
        options.action = BatchOptions::Action::Help;
        options.message = parser.helpText().toStdString() + kHelpEnd;
        return options;
    }
    if (parser.isSet(version)) {
        options.action = BatchOptions::Action::Version;
        options.message = ORLECTO_VERSION_LINE;
        return options;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return UsageError(words, QStringLiteral("expected CLIP and TARGET.sst, got %1 argument%2")
                                     .arg(positional.size())
                                     .arg(positional.size() == 1 ? "" : "s"));
    }
    if (parser.isSet(step)) {
        options.step = StepFromName(parser.value(step));
        if (!options.step) {
            return UsageError(words, QStringLiteral("unknown step '%1': use second, minute or day")
                                         .arg(parser.value(step)));
        }
    }
    if (parser.isSet(format)) {
        options.formats = ParseFormatList(parser.value(format).toStdString());
        if (!options.formats) {
            return UsageError(words,
                              QStringLiteral("Unknown output list '%1': use %2, comma-separated.")
                                  .arg(parser.value(format), WrittenOutputNames()));
        }
    }
    if (parser.isSet(settings)) {
        options.settingsFile = words.bytes(parser.value(settings));
    }
    options.quiet = parser.isSet(quiet);
    options.verbose = parser.isSet(verbose);
    options.clip = words.bytes(positional[0]);
    options.target = words.bytes(positional[1]);
    return options;
}

}  // namespace

BatchOptions ParseBatchOptions(const QStringList& arguments)
{
    return ParseWords(arguments, kDecodedWords);
}

BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments)
{
    QStringList words;
    for (const std::string& argument : arguments) {
        words << QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
    }
    return ParseWords(words, kByteWords);
}
