// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "job/job_outcome.h"
#include "job/scan_clip.h"
#include "job/scene_list.h"
#include "job/subpicture_output.h"
#include "job/subtitle_event.h"
#include "job/subtitle_output.h"
#include "platform/message_target.h"
#include "settings/settings_values.h"

// The body of one subtitle scan, free of threads: it opens the clip named by
// settings.source, cuts it into runs of equal recording time, hands every run
// to each output that settings.formats chooses (by default the script
// "<targetdir>/<pattern>.sst" with one event line and one subpicture per run)
// and reports by posting to notify. The same pass gathers the clip's scenes;
// when it reaches the clip's end, the outputs that need every run (the
// chapters, the DVD) do their work, reporting their stages. Run() ends as every job ends: clip and
// outputs closed, `running` cleared, WM_SCAN_FINISHED posted once.
class ScanJob {
public:
    // output, when given, receives the .sst's subpictures instead of that
    // output's own writer.
    ScanJob(SettingsValues& settings, ScanClip& clip, MessageTarget* notify,
            std::atomic<int>& running, SubpictureOutput* output = nullptr);
    ScanJob(const ScanJob&) = delete;
    ScanJob& operator=(const ScanJob&) = delete;

    JobOutcome Run();

    // Runs once on the job's thread before anything is drawn, when set: the
    // batch command loads the font configuration meanwhile.
    void SetBeforeDrawing(std::function<void()> wait) { m_beforeDrawing = std::move(wait); }

    int SubpicturesWritten() const { return m_counts.subpicturesWritten; }
    const JobCounts& Counts() const { return m_counts; }

private:
    JobOutcome scan();
    JobOutcome complete();
    std::optional<JobOutcome> beginOutputs();
    std::optional<JobOutcome> scanPass();
    bool skipFramesWithoutTime();
    bool scanRun();
    enum class Hold { RunEnds, Held, Stopped };
    Hold holdOverDropout();
    void countFrameWithoutTime(JobCounts& counts) const;
    std::optional<JobOutcome> writeRun();
    bool outputsInPlace();
    void postPosition(uintptr_t showInPreview, uint32_t frame);
    void endJob();
    void readyToDraw();

    SettingsValues& m_settings;
    ScanClip& m_clip;
    MessageTarget* m_notify;
    std::atomic<int>& m_running;
    SubpictureOutput* m_output;
    std::function<void()> m_beforeDrawing;

    std::vector<std::unique_ptr<SubtitleOutput>> m_outputs;
    size_t m_begun = 0;  // outputs whose Begin was called, from the first
    uint32_t m_startClock = 0;
    SubtitleEvent m_event;
    SYSTEMTIME m_first;
    SYSTEMTIME m_current;
    std::string m_caption;
    uint32_t m_frame = 0;
    uint32_t m_frameCount = 0;
    JobCounts m_counts;
    SceneList m_scenes;
};
