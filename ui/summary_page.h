// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "ui/page.h"

// "%02d:%02d:%02d" of whole hours, minutes and seconds, each truncated:
// 3725.9 gives 01:02:05, and 100 hours or more show every hour digit.
QString formatElapsed(double seconds);

// The fourth page (template 117): what the job will read and write before
// START, and while it runs the number of subpictures and the time since it
// began. The counters start at "0" and "00:00:00" whenever the page is shown.
class CSummaryPage : public CPage {
public:
    CSummaryPage();

    // The job is about to write subpicture number (from 1).
    void onSubpictureDone(int number);
    // The job reports that it began at startClock (ProgramClockMs).
    void onScanElapsed(uint32_t startClock);

    QString m_strSource;
    QString m_strFormat;
    QString m_strDuration;
    QString m_strType;
    QString m_strTarget;
    QString m_strStep;
    QString m_strOutputs;
    QString m_strSubpictures;
    QString m_strElapsed;
    QString m_strRunEnd;  // empty until a run has ended

    // Shows how the run ended (RunEndLine) under the counters.
    void showRunEnd(const QString& line);

protected:
    void initPage(QWidget& page) override;

private:
    void fillControls();
};
