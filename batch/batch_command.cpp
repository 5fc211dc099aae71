#include "batch/batch_command.h"

#include <pthread.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "batch/batch_options.h"
#include "batch/batch_progress.h"
#include "batch/progress_printer.h"
#include "batch/stored_settings.h"
#include "job/processing.h"
#include "job/script_text.h"
#include "job/target_path.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "settings/settings_store.h"

namespace {

// How long the command waits for a stop signal between two progress lines.
constexpr long kProgressIntervalNs = 50'000'000;

int Fail(int status, const std::string& what)
{
    std::fprintf(stderr, "orlecto-batch: %s\n", what.c_str());
    return status;
}

// Fills the job's settings from the settings file, the clip and the target.
// Answers 0 when all are usable, else the exit status after saying why.
int PrepareJob(const BatchOptions& options, SettingsValues& settings)
{
    const auto target = TargetFromScriptPath(options.target);
    if (!target || target->pattern.empty()) {
        return Fail(kExitUsage, "'" + options.target + "' names no script file");
    }
    const std::string settingsPath =
        options.settingsFile.value_or(settingsFilePath().toStdString());
    std::error_code error;
    if (options.settingsFile && !std::filesystem::is_regular_file(settingsPath, error)) {
        return Fail(kExitUsage, "no settings file '" + settingsPath + "'");
    }
    const StoredSettings stored = LoadStoredSettings(settingsPath, settings);
    if (stored.problem) {
        return Fail(kExitCannotUse, "cannot read the settings file '" + settingsPath +
                                        "': line " + std::to_string(stored.problem->line) +
                                        " holds " + stored.problem->what);
    }
    if (!stored.readable) {
        return Fail(kExitCannotUse, "cannot read the settings file '" + settingsPath + "'");
    }
    for (const std::string& name : stored.unusedValues) {
        std::fprintf(stderr,
                     "orlecto-batch: the settings file '%s' holds a value \"%s\" that cannot be "
                     "used; its default is taken\n",
                     settingsPath.c_str(), name.c_str());
    }
    if (options.step) {
        settings.step = *options.step;
    }
    settings.source = options.clip;
    settings.targetdir = target->folder;
    settings.pattern = target->pattern;
    return 0;
}

// Opens the clip once, as the source page does before a job may start: the
// reader shows why a clip cannot be used, and the frame count drives the
// progress line.
std::optional<uint32_t> ClipFrameCount(const std::string& path)
{
    DvAviFile clip;
    if (!clip.Open(path)) {
        return std::nullopt;
    }
    return clip.FrameCount();
}

// Shows the progress until the started job has ended; a stop signal clears
// `running` as STOP does. The job's last message raises kJobEndedSignal, so
// the wait ends with the job instead of at the next progress line.
void WaitForJob(CProcessing& job, const BatchProgress& progress, ProgressPrinter& printer,
                uint32_t frameCount, const sigset_t& stopSignals)
{
    const uint32_t startClock = ProgramClockMs();
    const timespec interval{0, kProgressIntervalNs};
    sigset_t awaited = stopSignals;
    sigaddset(&awaited, kJobEndedSignal);
    while (job.IsAlive() && !progress.finished()) {
        const int taken = sigtimedwait(&awaited, nullptr, &interval);
        if (taken > 0 && sigismember(&stopSignals, taken) == 1) {
            job.running = 0;
        }
        printer.show(FormatProgressLine(progress.frame(), frameCount, progress.subpictures(),
                                        ProgramClockMs() - startClock));
    }
    job.Join();
    printer.clear();
}

// A job that ran to its end has written everything, even when Ctrl-C came
// too late to stop it.
int Summarise(const CProcessing& job, bool quiet, uint32_t frameCount, uint32_t lastFrame,
              uint32_t elapsedMs)
{
    const std::string script = ScriptPath(job.settings.targetdir, job.settings.pattern);
    const int written = job.SubpicturesWritten();
    switch (job.Outcome()) {
        case JobOutcome::Finished:
            if (!quiet) {
                std::printf("%s: %d subpictures from %u frames in %s\n", script.c_str(), written,
                            frameCount, FormatDuration(elapsedMs).c_str());
            }
            return kExitSuccess;
        case JobOutcome::Stopped:
            std::fprintf(stderr,
                         "orlecto-batch: stopped at frame %u of %u; %s lists %d subpictures\n",
                         std::min(lastFrame, frameCount), frameCount, script.c_str(), written);
            return kExitInterrupted;
        case JobOutcome::WriteFailed:
            std::fprintf(stderr,
                         "orlecto-batch: stopped by a write error; %s lists %d subpictures\n",
                         script.c_str(), written);
            return kExitCannotUse;
        default:
            return kExitCannotUse;
    }
}

int RunJob(const BatchOptions& options, CProcessing& job, const sigset_t& stopSignals)
{
    const auto frameCount = ClipFrameCount(job.settings.source);
    if (!frameCount) {
        return Fail(kExitCannotUse, "cannot use the clip '" + job.settings.source + "'");
    }
    ProgressPrinter printer(!options.quiet && ::isatty(STDERR_FILENO) == 1);
    const ErrorBoxHandler previous = SetErrorBoxHandler(
        [&printer](int, const std::string& text) { printer.printErrorBox(text); });
    const pthread_t waiting = pthread_self();
    BatchProgress progress([waiting] { pthread_kill(waiting, kJobEndedSignal); });
    job.notifyWindow = &progress;
    job.running = 1;
    const uint32_t startClock = ProgramClockMs();
    if (!job.Start()) {
        SetErrorBoxHandler(previous);
        return Fail(kExitCannotUse, "cannot start the job");
    }
    WaitForJob(job, progress, printer, *frameCount, stopSignals);
    SetErrorBoxHandler(previous);
    return Summarise(job, options.quiet, *frameCount, progress.frame(),
                     ProgramClockMs() - startClock);
}

}  // namespace

int RunBatchCommand(const QStringList& arguments, const sigset_t& stopSignals)
{
    const BatchOptions options = ParseBatchOptions(arguments);
    switch (options.action) {
        case BatchOptions::Action::Help:
        case BatchOptions::Action::Version:
            std::printf("%s\n", options.message.c_str());
            return kExitSuccess;
        case BatchOptions::Action::UsageError:
            return Fail(kExitUsage, options.message);
        case BatchOptions::Action::Run:
            break;
    }
    CProcessing job;
    if (const int status = PrepareJob(options, job.settings); status != 0) {
        return status;
    }
    return RunJob(options, job, stopSignals);
}
