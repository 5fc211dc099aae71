#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "job/job_outcome.h"
#include "job/scan_clip.h"
#include "job/subpicture_output.h"
#include "job/subtitle_event.h"
#include "platform/message_target.h"
#include "reader/binary_file.h"
#include "render/subpicture_writer.h"
#include "settings/settings_values.h"

// The body of one subtitle scan, free of threads: it opens the clip named by
// settings.source, writes "<targetdir>/<pattern>.sst" with one event line per
// run of equal recording time and one subpicture per event, and reports by
// posting to notify. Run() ends as every job ends: clip and script closed,
// `running` cleared, WM_SCAN_FINISHED posted once.
class ScanJob {
public:
    // output, when given, receives the subpictures instead of the job's own
    // writer.
    ScanJob(SettingsValues& settings, ScanClip& clip, MessageTarget* notify,
            std::atomic<int>& running, SubpictureOutput* output = nullptr);
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    JobOutcome Run();

    int SubpicturesWritten() const { return m_counts.subpicturesWritten; }
    const JobCounts& Counts() const { return m_counts; }

private:
    JobOutcome scan();
    bool createScript();
    bool writeScript(const std::string& text);
    std::optional<JobOutcome> scanPass();
    bool skipFramesWithoutTime();
    bool scanRun();
    std::optional<JobOutcome> writeRun();
    int writeSubpicture();
    void postPosition(uintptr_t showInPreview, uint32_t frame);
    void endJob();

    SettingsValues& m_settings;
    ScanClip& m_clip;
    MessageTarget* m_notify;
    std::atomic<int>& m_running;
    SubpictureOutput* m_output;
    std::optional<SubpictureWriter> m_writer;  // the job's own, for the clip's frame size

    BinaryFile m_script;
    std::string m_scriptPath;
    uint32_t m_startClock = 0;
    SubtitleEvent m_event;
    SYSTEMTIME m_first;
    SYSTEMTIME m_current;
    std::string m_caption;
    uint32_t m_frame = 0;
    uint32_t m_frameCount = 0;
    JobCounts m_counts;
};
