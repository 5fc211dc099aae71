#include "batch/batch_options.h"

#include <QCommandLineParser>

#include "orlecto_version.h"

namespace {

std::optional<int32_t> StepFromName(const QString& name)
{
    if (name == QLatin1String("second")) {
        return 0;
    }
    if (name == QLatin1String("minute")) {
        return 1;
    }
    if (name == QLatin1String("day")) {
        return 2;
    }
    return std::nullopt;
}

BatchOptions UsageError(const QString& what)
{
    BatchOptions options;
    options.action = BatchOptions::Action::UsageError;
    options.message = what.toStdString() + "\nTry 'orlecto-batch --help' for more information.";
    return options;
}

}  // namespace

BatchOptions ParseBatchOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes DVD subtitles for the recording date and time of a DV AVI clip: the subtitle\n"
        "script TARGET.sst and one BMP subpicture per run of equal recording time, in the\n"
        "script's folder and named after it. The caption's look comes from the settings\n"
        "file of the program, which is only read."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption step(
        QStringLiteral("step"),
        QStringLiteral("One subpicture per second, minute or day (default: the stored step)."),
        QStringLiteral("second|minute|day"));
    const QCommandLineOption settings(
        QStringLiteral("settings"),
        QStringLiteral("Read the settings from FILE instead of the program's settings file."),
        QStringLiteral("FILE"));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
                                   QStringLiteral("Print neither progress nor summary."));
    parser.addOptions({help, version, step, settings, quiet});
    parser.addPositionalArgument(QStringLiteral("CLIP"), QStringLiteral("The DV AVI clip."));
    parser.addPositionalArgument(QStringLiteral("TARGET.sst"),
                                 QStringLiteral("The subtitle script to write."));

    if (!parser.parse(arguments)) {
        return UsageError(parser.errorText());
    }
    BatchOptions options;
    if (parser.isSet(help)) {
        options.action = BatchOptions::Action::Help;
        options.message = parser.helpText().toStdString();
        return options;
    }
    if (parser.isSet(version)) {
        options.action = BatchOptions::Action::Version;
        options.message = ORLECTO_VERSION_LINE;
        return options;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2) {
        return UsageError(QStringLiteral("Expected CLIP and TARGET.sst, got %1 argument(s).")
                              .arg(positional.size()));
    }
    if (parser.isSet(step)) {
        options.step = StepFromName(parser.value(step));
        if (!options.step) {
            return UsageError(QStringLiteral("Unknown step '%1': use second, minute or day.")
                                  .arg(parser.value(step)));
        }
    }
    if (parser.isSet(settings)) {
        options.settingsFile = parser.value(settings).toStdString();
    }
    options.quiet = parser.isSet(quiet);
    options.clip = positional[0].toStdString();
    options.target = positional[1].toStdString();
    return options;
}
