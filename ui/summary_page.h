// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "job/job_outcome.h"
#include "ui/page.h"

// "%02d:%02d:%02d" of whole hours, minutes and seconds, each truncated:
// 3725.9 gives 01:02:05, and 100 hours or more show every hour digit.
QString formatElapsed(double seconds);

// "encoding 42.0%, left 00:01:20": a stage of the run with the time it still
// needs at its pace so far ("--:--:--" before any is done).
QString formatStage(const QString& stage, int thousandths, uint32_t stageElapsedMs);

// The fourth page (template 117): what the job will read and write before
// START, and while it runs the number of subpictures, the time since it
// began and its stage (scanning, then the disc's encoding, authoring and
// image) with the share done and the time left. The counters start at "0"
// and "00:00:00" whenever the page is shown.
class CSummaryPage : public CPage {
public:
    CSummaryPage();

    // The job is about to write subpicture number (from 1).
    void onSubpictureDone(int number);
    // The job reports that it began at startClock (ProgramClockMs).
    void onScanElapsed(uint32_t startClock);
    // The scan has reached frame of frameCount.
    void onScanPosition(uint32_t frame, uint32_t frameCount);
    // A stage after the scan (JobStage) has done thousandths of its work.
    void onJobStage(int stage, int thousandths);
    // The job has ended: the stage line says how ("done", "stopped", "ended
    // by an error").
    void onJobEnded(JobOutcome outcome);

    QString m_strSource;
    QString m_strFormat;
    QString m_strDuration;
    QString m_strType;
    QString m_strTarget;
    QString m_strStep;
    QString m_strOutputs;
    QString m_strClock;  // the recording clock's choices
    QString m_strNames;  // the language of day and month names
    QString m_strSubpictures;
    QString m_strElapsed;
    QString m_strStage;
    QString m_strRunEnd;  // empty until a run has ended

    // Shows how the run ended (RunEndLine) under the counters.
    void showRunEnd(const QString& line);

protected:
    void initPage(QWidget& page) override;

private:
    void fillControls();

    std::optional<uint32_t> m_startClock;  // from the job's elapsed reports
    int m_stage = 0;
    uint32_t m_stageStart = 0;
};
