// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/batch_command.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "batch/batch_options.h"
#include "batch/batch_progress.h"
#include "batch/batch_summary.h"
#include "batch/clock_from_clip.h"
#include "job/left_over_bitmaps.h"
#include "batch/progress_printer.h"
#include "batch/stop_signals.h"
#include "batch/stored_settings.h"
#include "job/left_over_files.h"
#include "job/media_side.h"
#include "job/job_stage.h"
#include "job/output_formats.h"
#include "job/processing.h"
#include "job/subtitle_outputs.h"
#include "job/script_text.h"
#include "job/target_names.h"
#include "job/target_path.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "platform/readable_text.h"
#include "reader/binary_file.h"
#include "reader/dv_clip.h"
#include "settings/clock_choices.h"
#include "settings/settings_store.h"

namespace {

// How long the command waits between two progress lines.
constexpr std::chrono::milliseconds kProgressInterval{50};

// Every message of the command's own: "orlecto-batch: <what>" on standard
// error, names in single quotes, the system's reason after a colon.
// File names in it are shown readably, whatever their bytes.
void Say(const std::string& what)
{
    std::fprintf(stderr, "orlecto-batch: %s\n", ReadableText(what).c_str());
}

// A line of the summary on standard output, likewise.
void Print(const std::string& line)
{
    std::printf("%s\n", ReadableText(line).c_str());
}

int Fail(int status, const std::string& what)
{
    Say(what);
    return status;
}

std::string CannotReadSettings(const std::string& path, const std::string& why)
{
    return "cannot read the settings file '" + path + "': " + why;
}

// The settings file must be a file: a fifo or a device there would block the
// read, which happens while a stop signal is only held. A path that cannot be
// followed (a loop of links, a folder that may not be entered) is no missing
// file: the system says why.
int CheckSettingsFile(const BatchOptions& options, const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
        return Fail(kExitCannotUse, CannotReadSettings(path, SystemErrorText(error.value())));
    }
    if (!std::filesystem::exists(status)) {
        return options.settingsFile ? Fail(kExitUsage, "no settings file '" + path + "'") : 0;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return Fail(kExitCannotUse, CannotReadSettings(path, "it is not a regular file"));
    }
    return 0;
}

// The clock and language options take the place of the stored values.
void ApplyClockOptions(const BatchOptions& options, SettingsValues& settings)
{
    if (options.clockShift) {
        settings.clockshift = *options.clockShift;
    }
    if (options.asRecorded) {
        settings.clockzone = Stored(ClockZone::AsRecorded);
    }
    if (options.holdFrames) {
        settings.holdframes = *options.holdFrames;
    }
    if (options.locale) {
        settings.locale = *options.locale;
    }
}

// Fills the job's settings from the settings file, the clip and the target.
// Answers 0 when all are usable, else the exit status after saying why.
int PrepareJob(const BatchOptions& options, SettingsValues& settings)
{
    const auto target = TargetFromScriptPath(options.target);
    if (!target || target->pattern.empty()) {
        return Fail(kExitUsage, "'" + options.target + "' names no script file");
    }
    if (const std::string problem = TargetNameProblem(target->folder, target->pattern);
        !problem.empty()) {
        return Fail(kExitCannotUse, problem);
    }
    const std::string settingsPath =
        options.settingsFile.value_or(settingsFilePathBytes());
    if (const int status = CheckSettingsFile(options, settingsPath); status != 0) {
        return status;
    }
    const StoredSettings stored = LoadStoredSettings(settingsPath, settings);
    if (stored.problem) {
        return Fail(kExitCannotUse,
                    CannotReadSettings(settingsPath, "line " + std::to_string(stored.problem->line) +
                                                         " holds " + stored.problem->what));
    }
    if (!stored.readable) {
        return Fail(kExitCannotUse, CannotReadSettings(settingsPath, stored.refusal));
    }
    for (const std::string& name : stored.unusedValues) {
        Say("the settings file '" + settingsPath + "' holds a value \"" + name +
            "\" that cannot be used; its default is taken");
    }
    if (options.step) {
        settings.step = *options.step;
    }
    if (options.formats) {
        settings.formats = *options.formats;
    }
    ApplyClockOptions(options, settings);
    settings.scenegap = options.sceneGap.value_or(settings.scenegap);
    settings.dvdsubon = options.dvdSubtitles.value_or(settings.dvdsubon);
    settings.dvdlanguage = options.dvdLanguage.value_or(settings.dvdlanguage);
    settings.mkvsubon = options.mkvSubtitles.value_or(settings.mkvsubon);
    settings.mp4crf = options.mp4Quality.value_or(settings.mp4crf);
    settings.source = options.clip;
    settings.targetdir = target->folder;
    settings.pattern = target->pattern;
    return 0;
}

// Opens the clip once, as the source page does before a job may start: the
// system says why a file cannot be opened, the reader why it is no DV clip,
// and the frame count drives the progress line.
std::optional<uint32_t> ClipFrameCount(const std::string& path)
{
    BinaryFile file;
    if (!file.OpenExisting(path)) {
        Say("cannot open the clip '" + path + "': " + SystemErrorText(file.LastError()));
        return std::nullopt;
    }
    file.Close();
    DvClip clip(&MediaDemuxerIndex);
    if (!clip.Open(path)) {
        Say("cannot use the clip '" + path + "'");
        return std::nullopt;
    }
    if (const uint64_t tail = clip.IgnoredTailBytes(); tail != 0) {
        Say("the last " + std::to_string(tail) + " bytes of the clip '" + path +
            "' are no whole DV frame and are ignored");
    }
    return clip.FrameCount();
}

// The terminal's width for the progress line, asked again after a resize.
class ProgressWidth {
public:
    explicit ProgressWidth(StopSignals& stops) : m_signals(stops) {}
    size_t columns()
    {
        if (m_signals.TakeResize() || m_columns == 0) {
            m_columns = TerminalColumns(STDERR_FILENO);
        }
        return m_columns;
    }

private:
    StopSignals& m_signals;
    size_t m_columns = 0;
};

// Shows the progress until the started job has ended. The wait between two
// lines ends early at the job's last message.
void WaitForJob(CProcessing& job, BatchProgress& progress, ProgressPrinter& printer,
                uint32_t frameCount, StopSignals& stops)
{
    const uint32_t startClock = ProgramClockMs();
    ProgressWidth width(stops);
    while (job.IsAlive() && !progress.WaitForFinish(kProgressInterval)) {
        const int stage = progress.stage();
        printer.show(stage == 0 ? FormatProgressLine(progress.frame(), frameCount,
                                                     progress.subpictures(),
                                                     ProgramClockMs() - startClock, width.columns())
                                : FormatStageLine(JobStageName(static_cast<JobStage>(stage)),
                                                  progress.stageDone(),
                                                  ProgramClockMs() - progress.stageStartMs(),
                                                  width.columns()));
    }
    job.Join();
    printer.clear();
}

// A job that ran to its end has written everything, even when a stop signal
// came too late to stop it.
int Summarise(const CProcessing& job, bool quiet, uint32_t frameCount, uint32_t lastFrame,
              uint32_t elapsedMs, int signalStatus)
{
    // The lists the job wrote: the script, or those chosen with or instead of it.
    const std::string script = OutputListPaths(EffectiveFormats(job.settings.formats),
                                               job.settings.targetdir, job.settings.pattern);
    const JobCounts& counts = job.Counts();
    const std::vector<std::string> leftOver = LeftOverNotes(
        FindLeftOverFiles(job.settings.targetdir, job.settings.pattern,
                          EffectiveFormats(job.settings.formats), counts.subpicturesWritten),
        job.settings.pattern);
    switch (job.Outcome()) {
        case JobOutcome::Finished:
            if (!quiet) {
                Print(FinishedSummary(script, counts, frameCount, elapsedMs));
                for (const std::string& note : leftOver) {
                    Print(script + ": " + note);
                }
            }
            return kExitSuccess;
        case JobOutcome::Stopped:
            Say(StoppedSummary(script, counts, lastFrame, frameCount));
            for (const std::string& note : leftOver) {
                Say(note);
            }
            return signalStatus != 0 ? signalStatus : kExitInterrupted;
        case JobOutcome::WriteFailed:
            Say(WriteFailedSummary(script, counts));
            for (const std::string& note : leftOver) {
                Say(note);
            }
            return kExitCannotUse;
        case JobOutcome::OutputLost:
            // The error box has named the list.
            Say(OutputLostSummary(script, counts));
            return kExitCannotUse;
        default:
            // The reader's or the script's error box has said why.
            return kExitCannotUse;
    }
}

int RunJob(const BatchOptions& options, CProcessing& job, StopSignals& stops)
{
    const auto frameCount = ClipFrameCount(job.settings.source);
    if (!frameCount) {
        return kExitCannotUse;
    }
    if (options.clockSet) {
        if (const int status = SetClockFromFirstFrame(*options.clockSet, job.settings);
            status != 0) {
            return status;
        }
        if (!options.quiet) {
            std::printf("clock shift: %s\n", ClockShiftText(job.settings.clockshift).c_str());
        }
    }
    ProgressPrinter printer(!options.quiet && ::isatty(STDERR_FILENO) == 1);
    const ErrorBoxHandler previous = SetErrorBoxHandler(
        [&printer](int, const std::string& text) { printer.printErrorBox(ReadableText(text)); });
    BatchProgress progress;
    job.notifyWindow = &progress;
    job.running = 1;
    const uint32_t startClock = ProgramClockMs();
    stops.StopJobWith(job.running);
    if (!job.Start()) {
        stops.ExitOnStop();
        SetErrorBoxHandler(previous);
        return Fail(kExitCannotUse, "cannot start the job");
    }
    WaitForJob(job, progress, printer, *frameCount, stops);
    // Everything is written and closed: a stop from here on ends the command
    // at once.
    stops.ExitOnStop();
    SetErrorBoxHandler(previous);
    return Summarise(job, options.quiet, *frameCount, progress.frame(),
                     ProgramClockMs() - startClock, stops.Status());
}

}  // namespace

int RunBatchCommand(const std::vector<std::string>& arguments, StopSignals& stops,
                    std::function<void()> beforeDrawing)
{
    const BatchOptions options = ParseBatchOptions(arguments);
    MediaDemuxerLogging(options.verbose);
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
    job.beforeDrawing = std::move(beforeDrawing);
    if (const int status = PrepareJob(options, job.settings); status != 0) {
        return status;
    }
    return RunJob(options, job, stops);
}
