// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_options.h"

#include <QCommandLineParser>

#include "batch/clock_options.h"
#include "job/output_formats.h"
#include "orlecto_version.h"
#include "platform/readable_text.h"
#include "settings/clock_choices.h"

namespace {

// Turns the words of a command line into one BatchOptions: what to do, a message to print, and the
// values that take the place of stored settings. Both public overloads end in ParseWords and
// differ in how words become bytes and shown text. ParseWords declares the options, parses,
// answers help and version, checks the number of arguments, then reads the values and stops at the
// first wrong one. The small converters answer an empty optional for text they cannot use, and
// ParseWords makes the usage error of it. An option that was not given leaves its field empty, so
// the stored setting stands.
std::optional<int32_t> StepFromName(const QString& name)
{
    const auto step = StepNamed(name.toStdString());
    // The step is kept as the number the settings store, so PrepareJob can assign it to
    // settings.step as it is. An unknown name stays empty instead of falling back to some step.
    return step ? std::optional<int32_t>(Stored(*step)) : std::nullopt;
}

// The longest scene gap a setting takes: a year.
constexpr int kLongestSceneGap = 366 * 24 * 60 * 60;

// A whole number from 0 to most, or none.
std::optional<int32_t> NumberUpTo(const QString& text, int most)
{
    bool number = false;
    // toInt answers 0 for text that is no number or does not fit an int, so the flag has to be
    // tested as well as the range: without it "abc" would pass as 0. "-1" is a number and fails on
    // the range.
    const int value = text.toInt(&number);
    if (!number || value < 0 || value > most) {
        return std::nullopt;
    }
    return value;
}

// The limit comes to 366 * 86400 = 31622400 seconds, which fits an int32_t: "300" gives 300,
// "31622401" gives none. 0 is a valid answer, one scene for the whole clip, and must not be
// mistaken for no answer.
std::optional<int32_t> SceneGapFromText(const QString& text)
{
    return NumberUpTo(text, kLongestSceneGap);
}

// The limit is the constant that the usage error also prints, so the check and the message agree.
// Both ends are allowed, 0 being the lossless end.
std::optional<int32_t> Mp4QualityFromText(const QString& text)
{
    return NumberUpTo(text, kWorstMp4Quality);
}

// The comparison is exact, so "On", "1" or an empty word are refused. "off" gives an optional that
// holds 0, which still counts as an answer: callers must test whether there is a value, not the
// value.
std::optional<int32_t> OnOffFromName(const QString& name)
{
    if (name == QLatin1String("on")) {
        return 1;
    }
    if (name == QLatin1String("off")) {
        return 0;
    }
    return std::nullopt;
}

// Two letters (ISO 639-1), kept in lower case; empty for no language.
std::optional<std::string> LanguageFromText(const QString& text)
{
    // Lowering first lets "DE" and "de" give the same code, and the check below need look at a to
    // z alone.
    const QString code = text.toLower();
    // The length is tested first, so the two characters are read only when both exist. Letters
    // outside ASCII fall out of the range and are refused.
    const bool letters = code.size() == 2 && code[0] >= QLatin1Char('a') &&
                         code[0] <= QLatin1Char('z') && code[1] >= QLatin1Char('a') &&
                         code[1] <= QLatin1Char('z');
    // Empty text is an answer of its own: it comes back as a present, empty string and so
    // overrides a stored language. The empty optional is kept for wrong text such as "deu" or
    // "d1".
    if (!code.isEmpty() && !letters) {
        return std::nullopt;
    }
    return code.toStdString();
}

// "sst, spumux, srt or vtt": the outputs that are written, in their order.
QString WrittenOutputNames()
{
    QStringList names;
    for (const OutputFormat& format : kOutputFormats) {
        if (format.written) {
            // The length is passed along, so the name in the table need not end in a zero byte.
            names << QString::fromUtf8(format.name.data(), qsizetype(format.name.size()));
        }
    }
    // The last name is taken out before the join, so that it can follow " or " instead of a comma.
    // The wording relies on the table holding at least two written formats.
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// How the words of a command line turn back into the bytes given to the
// system and into the text shown.
struct ArgumentText {
    // For values the program works on: the paths, the clock texts and the locale name.
    std::string (*bytes)(const QString& word);
    // For a finished message, in which the user's own words are already quoted.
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

// Starts from a new BatchOptions, so values read before the mistake do not travel with the error.
// RunBatchCommand prints the message on standard error and ends with kExitUsage.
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
    // The first word is the program's name, which can never be the option looked for.
    for (const QString& argument : arguments.mid(1)) {
        // Words after a bare "--" are arguments even when they begin with a dash, so one that
        // looks the same there is not the option the parser rejected.
        if (argument == QLatin1String("--")) {
            break;
        }
        // A value may be attached: "--fast=3" has to be compared, and shown, as "--fast".
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed == QLatin1String("--") + name || typed == QLatin1String("-") + name) {
            return typed;
        }
    }
    // No word matches when the letter stood in a cluster: "-qx" is reported as "x", yet no word is
    // "-x". The dashes are then chosen by length, one for a single letter and two for a longer
    // name.
    return (name.size() == 1 ? QLatin1String("-") : QLatin1String("--")) + name;
}

// The parser's own error in the style of the command's other messages:
// lower case, no closing full stop.
QString InOurStyle(QString text)
{
    // "Missing value after '--step'." becomes "missing value after '--step'", ready to follow the
    // command's name and colon.
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    // An empty text has no first character to change.
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return text;
}

// To be called after a failed parse. Unknown options go first, because their message needs the
// word as typed; of several, the first is named. Other mistakes, such as an option without its
// value, keep the parser's wording.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("unknown option '%1'").arg(TypedOption(arguments, unknown.first()));
    }
    return InOurStyle(parser.errorText());
}

// The options of the recording clock and the language of names: each takes
// the place of its stored value.
class ClockOptions {
public:
    // Has to run before the parser parses: read asks for these same options, and the parser would
    // reject them as unknown if they had not been added.
    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions({m_shift, m_set, m_asRecorded, m_hold, m_locale});
    }
    // What is wrong with them, or nothing.
    std::optional<QString> read(const QCommandLineParser& parser, const ArgumentText& words,
                                BatchOptions& options) const
    {
        // Both decide the one clock shift of the job, so together they would have no single
        // meaning. This is tested before either value is read, and is therefore the error reported
        // even if one of them is malformed too.
        if (parser.isSet(m_shift) && parser.isSet(m_set)) {
            return QStringLiteral("--clock-shift and --clock-set cannot be given together");
        }
        if (parser.isSet(m_shift)) {
            options.clockShift = ParseClockShift(words.bytes(parser.value(m_shift)));
            if (!options.clockShift) {
                return QStringLiteral("unknown clock shift '%1': use [+|-][Nd]HH:MM[:SS] within "
                                      "68 years, such as +1d01:00 or -00:30")
                    .arg(parser.value(m_shift));
            }
        }
        // The reading is kept as it is here. The shift it stands for depends on the clip's first
        // dated frame, so RunJob works it out once the clip has been opened.
        if (parser.isSet(m_set)) {
            options.clockSet = ParseClockSet(words.bytes(parser.value(m_set)));
            if (!options.clockSet) {
                return QStringLiteral("unknown clock reading '%1': use 'YYYY-MM-DD HH:MM:SS'")
                    .arg(parser.value(m_set));
            }
        }
        // False means the option was not given, and ApplyClockOptions then leaves the stored time
        // zone choice alone.
        options.asRecorded = parser.isSet(m_asRecorded);
        if (parser.isSet(m_hold)) {
            bool number = false;
            const int hold = parser.value(m_hold).toInt(&number);
            if (!number || hold < 0 || hold > kHighestHoldFrames) {
                return QStringLiteral("unknown hold '%1': use a number of frames from 0 to %2")
                    .arg(parser.value(m_hold))
                    .arg(kHighestHoldFrames);
            }
            // A given 0 is stored as a value and so replaces a stored hold; an option left out
            // stores nothing.
            options.holdFrames = hold;
        }
        if (parser.isSet(m_locale)) {
            // The name is stored before it is checked. A refused one goes no further, since the
            // caller answers with a new BatchOptions.
            options.locale = words.bytes(parser.value(m_locale));
            if (!IsKnownLocaleName(*options.locale)) {
                return QStringLiteral("unknown locale '%1': use a name such as ru_RU, de_DE or C")
                    .arg(parser.value(m_locale));
            }
        }
        // Here the empty optional is the good result, the reverse of the converters above, where
        // it means unusable text.
        return std::nullopt;
    }

private:
    // The last argument names the value, and that is what makes the parser demand one. A closing
    // "--clock-shift" with nothing after it fails in the parse, before read is called.
    const QCommandLineOption m_shift{
        QStringLiteral("clock-shift"),
        QStringLiteral("Add SHIFT, written [+|-][Nd]HH:MM[:SS], to every frame's recording time "
                       "before the runs are cut, to mend a camcorder clock that was wrong "
                       "(default: the stored shift): +1d01:00 is a day and an hour later."),
        QStringLiteral("SHIFT")};
    const QCommandLineOption m_set{
        QStringLiteral("clock-set"),
        QStringLiteral("Shift the clock so that the first frame with a recording time shows TIME, "
                       "written 'YYYY-MM-DD HH:MM:SS'. Not with --clock-shift."),
        QStringLiteral("TIME")};
    // Without a value name this is a plain switch, so the parser refuses "--as-recorded=1".
    const QCommandLineOption m_asRecorded{
        QStringLiteral("as-recorded"),
        QStringLiteral("Show the time as the camera recorded it, the same on every machine, "
                       "instead of reading it in this machine's time zone (default: the stored "
                       "choice).")};
    // The 250 is written out in this text, while read checks against kHighestHoldFrames: a change
    // of the constant has to be made here as well.
    const QCommandLineOption m_hold{
        QStringLiteral("hold-frames"),
        QStringLiteral("Hold the caption over dropouts of up to N frames without a recording "
                       "time, 0 to 250 (default: the stored hold)."),
        QStringLiteral("N")};
    const QCommandLineOption m_locale{
        QStringLiteral("locale"),
        QStringLiteral("Take the names of days and months, AM/PM and eras from the locale NAME, "
                       "such as ru_RU, de_DE or C; an empty NAME is the user's own (default: the "
                       "stored language)."),
        QStringLiteral("NAME")};
};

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
    "  orlecto-batch --clock-set '2003-08-15 14:45:30' tape1.avi dvd/trip.sst\n"
    "      A camcorder clock that was never set: the first dated frame was\n"
    "      recorded at 14:45:30 on 15 August 2003, and every other frame follows.\n"
    "  orlecto-batch --as-recorded --hold-frames 5 --locale de_DE tape1.avi dvd/trip.sst\n"
    "      The time as the camera wrote it, over dropouts of up to 5 frames, with\n"
    "      German day and month names.\n"
    "  orlecto-batch --format dvd,iso tape1.avi dvd/trip/trip.sst\n"
    "      The disc: dvd/trip/trip.dvd/VIDEO_TS with the captions as its subtitles and\n"
    "      a chapter at each scene, and its image dvd/trip/trip.iso (needs dvdauthor\n"
    "      and genisoimage).\n"
    "  orlecto-batch --format srt,mkv tape1.avi films/trip.sst\n"
    "      films/trip.mkv for watching: the tape as it is, the date as two subtitle\n"
    "      tracks (\"Recording date\") a player turns on, a chapter at each scene.\n"
    "  orlecto-batch --format mp4 --mp4-crf 23 tape1.avi share/trip.sst\n"
    "      share/trip.mp4 to watch on any phone or browser: deinterlaced, the date\n"
    "      and time drawn in as the subtitles show them, a chapter at each scene.\n"
    "\n"
    "Exit status: 0 when the whole clip was scanned, 1 when the clip or the target\n"
    "could not be used or a file could not be written, 2 for a wrong command line,\n"
    "128 + n when stopped by signal n (130 Ctrl-C, 143 SIGTERM, 129 SIGHUP); the\n"
    "script then lists exactly the bitmaps written.";

// Nothing is printed here and no file is touched: each way out returns a BatchOptions, and the
// caller acts on it. The order of the checks decides which of several mistakes is reported.
BatchOptions ParseWords(const QStringList& arguments, const ArgumentText& words)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes DVD subtitles for the recording date and time of a DV clip (AVI, raw DV,\n"
        "QuickTime or Matroska): the subtitle script TARGET.sst and one BMP subpicture\n"
        "per run of equal recording time, in the script's folder and named after it; or,\n"
        "as --format chooses, other subtitle files, a chapter list of the clip's scenes,\n"
        "the DVD itself and a Matroska file of the clip with the date as its subtitles. The caption's look comes from the settings file of the\n"
        "program, which is only read."));
    // Help and version are ordinary options and not the parser's built-in ones, so that they
    // merely set an action. Printing and the exit status stay with RunBatchCommand.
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
    // These names are written by hand, while the error for a wrong list takes its names from
    // kOutputFormats. A new format needs its words here too.
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Write these outputs, comma-separated: sst (the script and BMPs), spumux "
                       "(TARGET.spumux.xml and PNGs), srt, vtt, chapters (TARGET.chapters.txt, "
                       "one chapter per scene), dvd (the DVD-Video folder TARGET.dvd), iso (its "
                       "disc image TARGET.iso, with the folder), mkv (TARGET.mkv: the clip with the "
                       "date as subtitle tracks and chapters at the scenes), mp4 (TARGET.mp4 to "
                       "watch, the captions drawn in) (default: the stored choice). "
                       "Example: --format sst,spumux"),
        QStringLiteral("LIST"));
    const QCommandLineOption sceneGap(
        QStringLiteral("scene-gap"),
        QStringLiteral("A new scene (chapter) begins where the recording time jumps forward by "
                       "more than SECONDS, or back by any amount; 0 makes the clip one scene "
                       "(default: the stored gap, first 60). Example: --scene-gap 300"),
        QStringLiteral("SECONDS"));
    const QCommandLineOption dvdSubtitles(
        QStringLiteral("dvd-subtitles"),
        QStringLiteral("Whether the disc shows its subtitles from the start, or only when the "
                       "viewer turns them on (default: the stored choice, first on). "
                       "Example: --dvd-subtitles off"),
        QStringLiteral("on|off"));
    const QCommandLineOption dvdLanguage(
        QStringLiteral("dvd-language"),
        QStringLiteral("The two-letter language code of the disc's subtitles and of the "
                       "Matroska file's subtitle tracks, \"\" for none (default: the stored "
                       "code, first none). Example: --dvd-language de"),
        QStringLiteral("xx"));
    const QCommandLineOption mkvSubtitles(
        QStringLiteral("mkv-subtitles"),
        QStringLiteral("Whether a player shows the Matroska file's subtitle tracks from the "
                       "start, or only when the viewer turns one on (default: the stored "
                       "choice, first off). Example: --mkv-subtitles on"),
        QStringLiteral("on|off"));
    // The range in this text has to be kept in step with kWorstMp4Quality, which the check uses.
    const QCommandLineOption mp4Quality(
        QStringLiteral("mp4-crf"),
        QStringLiteral("The MP4's quality as H.264's constant rate factor, 0 (lossless) to 51 "
                       "(worst); lower is better and larger, each 6 more about halves the size "
                       "(default: the stored factor, first 20). Example: --mp4-crf 23"),
        QStringLiteral("N"));
    const QCommandLineOption quiet(
        {QStringLiteral("q"), QStringLiteral("quiet")},
        QStringLiteral("Print neither the progress line nor the summary; errors are still printed. "
                       "Example: -q"));
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QStringLiteral("Also print what FFmpeg notes while reading a QuickTime clip (as "
                       "ORLECTO_FFMPEG_LOG=info does)."));
    // The help lists options in the order they are added, so the clock options come after these.
    parser.addOptions({help, version, step, format, sceneGap, dvdSubtitles, dvdLanguage,
                       mkvSubtitles, mp4Quality, settings, quiet, verbose});
    const ClockOptions clock;
    clock.addTo(parser);
    // Declaring the arguments serves the help text alone; the parser does not enforce their
    // number, which is why they are counted below.
    parser.addPositionalArgument(QStringLiteral("CLIP"),
                                 QStringLiteral("The DV clip: AVI (type 1 or type 2), raw DV (.dv, .dif), "
                                                "QuickTime (.mov) or Matroska (.mkv), told "
                                                "apart by its bytes."));
    parser.addPositionalArgument(
        QStringLiteral("TARGET.sst"),
        QStringLiteral("The subtitle script to write, in an existing folder; its name without the "
                       "extension is the pattern of the bitmaps' names (dvd/trip.sst: "
                       "dvd/trip.0001.bmp, dvd/trip.0002.bmp, ...)."));

    // parse reports a mistake through its result, where process would print it and end the program
    // by itself. It comes before the help check, so "--help --fast" is answered with the unknown
    // option.
    if (!parser.parse(arguments)) {
        return UsageError(words, ParseError(parser, arguments));
    }
    BatchOptions options;
    // Tested before the arguments are counted, so that "--help" works without a clip and a target.
    // Given with "--version", help wins.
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
        // Only a count of 1 takes the singular: "got 1 argument", but "got 0 arguments" and "got 3
        // arguments".
        return UsageError(words, QStringLiteral("expected CLIP and TARGET.sst, got %1 argument%2")
                                     .arg(positional.size())
                                     .arg(positional.size() == 1 ? "" : "s"));
    }
    if (parser.isSet(step)) {
        // value gives the last one when an option is repeated: "--step second --step day" means
        // day.
        options.step = StepFromName(parser.value(step));
        if (!options.step) {
            return UsageError(words, QStringLiteral("unknown step '%1': use second, minute or day")
                                         .arg(parser.value(step)));
        }
    }
    if (parser.isSet(format)) {
        // The list replaces the stored choice as a whole and adds nothing to it.
        options.formats = ParseFormatList(parser.value(format).toStdString());
        if (!options.formats) {
            // Both texts go into one arg call, which fills the two places at once: a "%2" inside
            // the user's word is left as it is.
            return UsageError(words,
                              QStringLiteral("Unknown output list '%1': use %2, comma-separated.")
                                  .arg(parser.value(format), WrittenOutputNames()));
        }
    }
    if (const auto wrong = clock.read(parser, words, options)) {
        return UsageError(words, *wrong);
    }
    // The assignment sits behind isSet, so the field stays empty when the option is absent. The
    // negation asks whether a value came back, hence "--scene-gap 0" is accepted.
    if (parser.isSet(sceneGap) && !(options.sceneGap = SceneGapFromText(parser.value(sceneGap)))) {
        return UsageError(words, QStringLiteral("scene gap '%1' is no number of seconds from 0 to %2")
                              .arg(parser.value(sceneGap))
                              .arg(kLongestSceneGap));
    }
    if (parser.isSet(dvdSubtitles) &&
        !(options.dvdSubtitles = OnOffFromName(parser.value(dvdSubtitles)))) {
        return UsageError(words, QStringLiteral("unknown subtitle choice '%1': use on or off")
                              .arg(parser.value(dvdSubtitles)));
    }
    // An empty word passes, as LanguageFromText returns it as a present value: --dvd-language ""
    // clears a stored code for this run.
    if (parser.isSet(dvdLanguage) &&
        !(options.dvdLanguage = LanguageFromText(parser.value(dvdLanguage)))) {
        return UsageError(words, QStringLiteral("language '%1' is no two-letter code such as de or en")
                              .arg(parser.value(dvdLanguage)));
    }
    if (parser.isSet(mkvSubtitles) &&
        !(options.mkvSubtitles = OnOffFromName(parser.value(mkvSubtitles)))) {
        return UsageError(words, QStringLiteral("unknown subtitle choice '%1': use on or off")
                              .arg(parser.value(mkvSubtitles)));
    }
    if (parser.isSet(mp4Quality) &&
        !(options.mp4Quality = Mp4QualityFromText(parser.value(mp4Quality)))) {
        return UsageError(words, QStringLiteral("MP4 quality '%1' is no rate factor from 0 to %2")
                              .arg(parser.value(mp4Quality))
                              .arg(kWorstMp4Quality));
    }
    if (parser.isSet(settings)) {
        // Whether the file exists is left to CheckSettingsFile. It matters there that the field is
        // set: a missing file named here is a usage error, while the program's own settings file
        // may be missing.
        options.settingsFile = words.bytes(parser.value(settings));
    }
    options.quiet = parser.isSet(quiet);
    options.verbose = parser.isSet(verbose);
    // Both places exist because the count was checked above. The paths go through bytes, since
    // they are handed to the system and must name the same files the user typed.
    options.clip = words.bytes(positional[0]);
    options.target = words.bytes(positional[1]);
    // No line sets the action for a run, so this relies on a new BatchOptions starting out as Run.
    return options;
}

}  // namespace

// For words that are already decoded text. Paths come back from it as UTF-8, so a file name whose
// bytes are not valid UTF-8 cannot be restored this way; the overload on bytes is for that.
BatchOptions ParseBatchOptions(const QStringList& arguments)
{
    return ParseWords(arguments, kDecodedWords);
}

// Carries raw bytes through a parser that takes text. Byte 0xE9 becomes the one character U+00E9
// and toLatin1 turns it back into 0xE9; a UTF-8 pair such as C3 A9 travels as two characters and
// returns as the same pair.
BatchOptions ParseBatchOptions(const std::vector<std::string>& arguments)
{
    QStringList words;
    for (const std::string& argument : arguments) {
        words << QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size()));
    }
    // Words widened as Latin-1 have to go with kByteWords. kDecodedWords would write the character
    // for 0xE9 as the two bytes C3 A9, and the path would name another file.
    return ParseWords(words, kByteWords);
}
