// SPDX-License-Identifier: GPL-3.0-or-later
// Whole scan job on one hour of PAL frames, headless, against a bare loop
// that reads the same 12000 bytes of every frame and decodes nothing. Both
// run in this process on a warm cache, so their ratio is the job's own cost.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QGuiApplication>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "job/processing.h"
#include "platform/window_messages.h"
#include "reader/binary_file.h"
#include "reader/dv_avi_file.h"
#include "reader/recording_date.h"
#include "render/caption_text.h"
#include "render/memory_canvas.h"
#include "render/subpicture_writer.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/subpicture_reference/five_pass_subpicture.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Splits the cost of a scan job by timing ever larger parts of it on one clip: bare reads, the
// reader, a job with a one-day step and a job with a one-second step. The subpicture work is then
// timed again outside the job, stage by stage and with the job's own writer, on as many captions
// as the one-second job wrote. Failure travels as a negative number of seconds, from the loops
// through BestOf to main, which then prints no comparison. The bare loop has to run first, since
// it warms the cache for all that follows.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts what the job posts; a post stores a number and returns.
class CountingTarget : public MessageTarget {
public:
    void post(unsigned message, uintptr_t, intptr_t) override
    {
        // Other messages are dropped, so the job's time holds almost nothing of the receiver's
        // work. The count is atomic because a post may come from another thread.
        if (message == WM_SCAN_FINISHED) {
            finished.fetch_add(1, std::memory_order_relaxed);
        }
    }
    std::atomic<int> finished{0};
};

// Opening the file and allocating the buffer lie outside the clock. One buffer serves all frames,
// so the time is that of the reads alone, and a failed read gives -1.
double BareReadLoop(const std::string& clip, const std::vector<uint64_t>& positions)
{
    BinaryFile file;
    if (!file.OpenExisting(clip)) {
        return -1;
    }
    std::vector<uint8_t> head(kFrameHeadBytes);
    const auto start = Clock::now();
    for (const uint64_t position : positions) {
        if (!file.ReadAt(position, head.data(), kFrameHeadBytes)) {
            return -1;
        }
    }
    return SecondsSince(start);
}

// The job's reader alone: the recording time of every frame, once each.
double ReaderLoop(const std::string& clip)
{
    DvAviFile reader;
    if (!reader.Open(clip)) {
        return -1;
    }
    SYSTEMTIME when;
    uint32_t withTime = 0;
    const auto start = Clock::now();
    for (uint32_t frame = 0; frame < reader.FrameCount(); ++frame) {
        withTime += reader.RecordingTime(frame, when) ? 1 : 0;
    }
    const double seconds = SecondsSince(start);
    // Every frame must yield a recording time. A loop that gave up early on some frames would look
    // faster than the real work, so it counts as failed.
    return withTime == reader.FrameCount() ? seconds : -1;
}

// The default of -1 makes an empty JobRun a failed one, which is what WholeJob returns when the
// job does not start.
struct JobRun {
    double seconds = -1;
    int subpictures = 0;
};

// Clearing the target folder is not timed; the clock covers Start up to the return of Join, and so
// the job's own start and end.
JobRun WholeJob(const std::string& clip, const fs::path& target, int32_t step)
{
    fs::remove_all(target);
    fs::create_directories(target);
    // Declared before the job, and so destroyed after it: the job's pointer to it stays valid for
    // the job's whole life.
    CountingTarget notify;
    CProcessing job;
    job.notifyWindow = &notify;
    job.settings.source = clip;
    job.settings.targetdir = target.string();
    job.settings.pattern = "bench";
    job.settings.step = step;
    job.running = 1;
    const auto start = Clock::now();
    if (!job.Start()) {
        return {};
    }
    job.Join();
    JobRun run;
    run.seconds = SecondsSince(start);
    run.subpictures = job.SubpicturesWritten();
    // The job must end as finished and have said so exactly once. No message or a second one makes
    // the run a failure, however good its time.
    if (job.Outcome() != JobOutcome::Finished || notify.finished != 1) {
        run.seconds = -1;
    }
    return run;
}

// Takes the smallest time, since other load on the machine can only add to a run: 0.30, 0.28 and
// 0.31 give 0.28. One failed run fails the whole measurement.
template <typename Measure>
double BestOf(int times, Measure measure)
{
    double best = -1;
    for (int i = 0; i < times; ++i) {
        const double seconds = measure();
        if (seconds < 0) {
            return -1;
        }
        // A negative best means that no run has been taken yet, so the first time is accepted as
        // it is.
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// The five-pass reference of the tests, stage by stage, on the captions of
// the one-second job: caption text, drawing (a whole-picture canvas and five
// passes), encoding (palette indices and RLE4) and writing the BMP file.
struct StageSplit {
    // Seconds summed over all captions, not per picture; main divides by the number of
    // subpictures.
    double caption = 0, drawing = 0, encoding = 0, writing = 0;
    double total() const { return caption + drawing + encoding + writing; }
};

StageSplit SubpictureStages(const fs::path& target, const SYSTEMTIME& first, int count)
{
    fs::remove_all(target);
    fs::create_directories(target);
    SettingsValues settings;
    settings.targetdir = target.string();
    StageSplit split;
    std::string caption;
    for (int i = 0; i < count; ++i) {
        SYSTEMTIME when = first;
        // The index stands for the seconds since the hour began: 3725 gives minute 2 and second 5.
        // The hour is left alone, so the captions repeat after 3600.
        when.wMinute = static_cast<uint16_t>(i / 60 % 60);
        when.wSecond = static_cast<uint16_t>(i % 60);
        auto start = Clock::now();
        FormatCaption(settings, when, caption);
        split.caption += SecondsSince(start);
        // The clock starts anew for each stage, so setting up the next caption's time is charged
        // to none of them.
        start = Clock::now();
        // A new canvas for every picture, inside the drawing time, unlike the writer in
        // KeptWriter, which is made once.
        MemoryCanvas canvas;
        canvas.Create(720, 576);
        const TextRect rect = DrawSubpictureCanvas(canvas, settings, caption);
        split.drawing += SecondsSince(start);
        start = Clock::now();
        const std::vector<uint8_t> encoded = EncodeRle4(ClassifyCaptionBand(canvas, rect));
        split.encoding += SecondsSince(start);
        start = Clock::now();
        WriteSubpictureFile(
            SubpicturePath(settings.targetdir, "bench." + std::to_string(i) + ".bmp"), 720, 576,
            encoded);
        split.writing += SecondsSince(start);
    }
    return split;
}

// The job's own writer on the same captions: one writer for all of them,
// which keeps its font, canvas and buffers and draws only the caption band.
double KeptWriter(const fs::path& target, const SYSTEMTIME& first, int count)
{
    fs::remove_all(target);
    fs::create_directories(target);
    SettingsValues settings;
    settings.targetdir = target.string();
    // Made before the clock starts, so the figure leaves out what its construction costs.
    SubpictureWriter writer(settings, 720, 576);
    std::string caption;
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) {
        SYSTEMTIME when = first;
        // The same times as in SubpictureStages, so that both figures rest on the same captions.
        when.wMinute = static_cast<uint16_t>(i / 60 % 60);
        when.wSecond = static_cast<uint16_t>(i % 60);
        FormatCaption(settings, when, caption);
        writer.Write(caption, "bench." + std::to_string(i) + ".bmp");
    }
    return SecondsSince(start);
}

// Linux gives ru_maxrss in KiB, as the highest value since the process began. Read at the end, it
// covers all the measurements together, not the job alone.
long PeakMemoryKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("TZ", "UTC", 1);  // the clip's recording times are written as UTC
    ::tzset();
    // Qt reads this variable when the application object is built, so it must be set before that.
    // A platform the user chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // An argument replaces the frame count. Text that is not a number is read as 0.
    const uint32_t frames = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10))
                                     : 3600 * fixtures::SparseDvClip::kFramesPerSecond;
    // The process number keeps two benches running at the same time out of each other's files.
    const fs::path work =
        fs::temp_directory_path() / ("orlecto-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const std::string clip = (work / "hour.avi").string();

    SYSTEMTIME first;
    first.wYear = 2002, first.wMonth = 5, first.wDay = 7, first.wHour = 9;
    fixtures::SparseDvClip builder;
    auto start = Clock::now();
    if (!builder.Write(clip, frames, first)) {
        std::fprintf(stderr, "cannot write %s\n", clip.c_str());
        return 1;
    }
    struct stat info {};
    ::stat(clip.c_str(), &info);
    // The two sizes show how sparse the clip is: st_size is its length, st_blocks counts the
    // 512-byte units really allocated.
    std::printf("clip: %u PAL frames, %.0f MB apparent, %.0f MB on disk, built in %.2f s\n", frames,
                info.st_size / 1e6, info.st_blocks * 512 / 1e6, SecondsSince(start));

    const auto& positions = builder.framePositions();
    BareReadLoop(clip, positions);  // warms the cache
    const double bare = BestOf(3, [&] { return BareReadLoop(clip, positions); });
    const double readerOnly = BestOf(3, [&] { return ReaderLoop(clip); });
    const double dayJob = BestOf(3, [&] { return WholeJob(clip, work / "day", 2).seconds; });
    // Unlike the measurements above, this job runs once and not as the best of three.
    const JobRun secondJob = WholeJob(clip, work / "second", 0);
    if (bare < 0 || readerOnly < 0 || dayJob < 0 || secondJob.seconds < 0) {
        std::fprintf(stderr, "a measurement failed\n");
        return 1;
    }
    std::printf("bare read loop:          %.3f s, %.0f frames/s\n", bare, frames / bare);
    std::printf("reader loop:             %.3f s, %.0f frames/s, %.2f x the bare loop\n",
                readerOnly, frames / readerOnly, readerOnly / bare);
    std::printf("job, one-day step:       %.3f s, %.0f frames/s, %.2f x the bare loop\n", dayJob,
                frames / dayJob, dayJob / bare);
    std::printf(
        "job, one-second step:    %.3f s, %.0f frames/s, %d subpictures, %.0f subpictures/s\n",
        secondJob.seconds, frames / secondJob.seconds, secondJob.subpictures,
        secondJob.subpictures / secondJob.seconds);
    // At least one caption is drawn, even if the job wrote no subpicture.
    const StageSplit split =
        SubpictureStages(work / "stages", first, std::max(secondJob.subpictures, 1));
    const double scanning = dayJob;
    // Scanning is taken from the one-day job and the stages from the reference code, so the rest
    // is an estimate. A job of 2.0 s with 0.5 s of scanning and 1.2 s of stages leaves 0.3 s, or
    // 15 %. Where the reference is slower than the job's own writer, the rest can fall below zero.
    const double rest = secondJob.seconds - scanning - split.total();
    const auto share = [&](double seconds) { return 100.0 * seconds / secondJob.seconds; };
    std::printf(
        "one-second job split:    scanning %.3f s (%.0f%%), caption text %.3f s (%.0f%%), "
        "drawing %.3f s (%.0f%%), encoding %.3f s (%.0f%%), writing %.3f s (%.0f%%), "
        "the rest %.3f s (%.0f%%)\n",
        scanning, share(scanning), split.caption, share(split.caption), split.drawing,
        share(split.drawing), split.encoding, share(split.encoding), split.writing,
        share(split.writing), rest, share(rest));
    // Seconds to microseconds, shared out per picture: 0.72 s over 3600 subpictures is 200 us.
    std::printf("per subpicture:          %.0f us drawing, %.0f us encoding, %.0f us writing\n",
                1e6 * split.drawing / secondJob.subpictures,
                1e6 * split.encoding / secondJob.subpictures,
                1e6 * split.writing / secondJob.subpictures);
    const double kept = KeptWriter(work / "kept", first, std::max(secondJob.subpictures, 1));
    std::printf("the job's writer:        %.0f us per subpicture (caption text, band, encoding "
                "and file), against %.0f us for the stages on whole pictures\n",
                1e6 * kept / secondJob.subpictures, 1e6 * split.total() / secondJob.subpictures);
    std::printf("peak memory:             %.1f MB\n", PeakMemoryKib() / 1024.0);
    fs::remove_all(work);
    return 0;
}
