// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/summary_page.h"

#include "job/job_stage.h"
#include "job/output_formats.h"
#include "job/script_text.h"
#include "platform/clock_text.h"
#include "platform/program_clock.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "settings/choices.h"
#include "settings/clock_choices.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"
#include "ui/language_choices.h"
#include "ui/outputs_dlg.h"
#include "ui/translated_text.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using namespace control_id::summary_page;

// The recording clock's choices without the target page's "Clock: ".
QString RecordingClockText(const SettingsValues& settings)
{
    const QString text = QString::fromStdString(ClockChoicesParts(settings));
    if (text.isEmpty()) {
        return QCoreApplication::translate("CSummaryPage",
                                           "in this machine's time zone, unshifted");
    }
    return text;
}

// Shares of work are counted in thousandths, so 1000 is the whole and 420 reads as 42.0%.
constexpr int kThousand = 1000;

// A stored number that StepChoiceOf finds no choice for gives an empty text, so the step line
// stays blank.
QString StepText(int32_t stored)
{
    const auto choice = StepChoiceOf(stored);
    return choice ? TranslatedText("StepChoice", choice->shortText) : QString();
}

}  // namespace

// The test for a value above zero also turns a NaN into 0, which the cast to an unsigned integer
// could not take.
QString formatElapsed(double seconds)
{
    // Truncated toward zero; the clock never runs backwards, so no time is
    // below zero.
    const auto whole = seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
    return QString::fromStdString(ClockText(whole));
}

// The time left assumes that the rest goes at the average pace so far: 420 thousandths after 58000
// ms gives 58 * 580 / 420, about 80.1 seconds, shown as "42.0%, left 00:01:20".
QString formatStage(const QString& stage, int thousandths, uint32_t stageElapsedMs)
{
    // A share above 1000 would make the time left negative, and one below 0 would show a negative
    // percentage.
    const int done = std::clamp(thousandths, 0, kThousand);
    // Nothing done means no pace to go by, and the division below would be by zero. The factor
    // 0.001 comes first so that the product is a double and cannot wrap in 32 bits.
    const QString left =
        done == 0 ? QStringLiteral("--:--:--")
                  : formatElapsed(stageElapsedMs * 0.001 * (kThousand - done) / done);
    return QCoreApplication::translate("CSummaryPage", "%1 %2%, left %3")
        .arg(stage)
        .arg(done / 10.0, 0, 'f', 1)
        .arg(left);
}

CSummaryPage::CSummaryPage() : CPage(kDialogSummaryPage) {}

// Reads the settings afresh, then clears what the last run left and writes it all to the controls.
// m_stageStart needs no reset, since the first report of a nonzero stage sets it.
void CSummaryPage::initPage(QWidget&)
{
    m_strSource = QString::fromStdString(g_pSettings->source);
    const ClipFacts facts = FactsOf(g_pSettings->clip);
    m_strFormat = facts.format;
    m_strDuration = facts.duration;
    m_strType = facts.type;
    m_strTarget = QString::fromStdString(ScriptPath(g_pSettings->targetdir, g_pSettings->pattern));
    m_strStep = StepText(g_pSettings->step);
    m_strOutputs = OutputsLine(g_pSettings->formats);
    m_strClock = RecordingClockText(*g_pSettings);
    m_strNames = LanguageOfNamesLine(g_pSettings->locale);
    m_strSubpictures = QStringLiteral("0");
    m_strElapsed = QStringLiteral("00:00:00");
    m_strStage.clear();
    // While this is empty, onScanPosition ignores its reports and onJobStage leaves the elapsed
    // time alone.
    m_startClock.reset();
    // Zero stands for the scan here: onScanPosition writes the stage line only while this is 0.
    m_stage = 0;
    m_strRunEnd.clear();
    fillControls();
}

// Writes every line from its member, whichever one changed, so a method that changes a member must
// call this to show it. Without a window the members still keep their new values.
void CSummaryPage::fillControls()
{
    QWidget* page = window();
    if (page == nullptr) {
        return;
    }
    SetControlText(FindControl(*page, kSourceText), m_strSource);
    SetControlText(FindControl(*page, kFormatText), m_strFormat);
    SetControlText(FindControl(*page, kDurationText), m_strDuration);
    SetControlText(FindControl(*page, kTypeText), m_strType);
    SetControlText(FindControl(*page, kTargetText), m_strTarget);
    SetControlText(FindControl(*page, kStepText), m_strStep);
    SetControlText(FindControl(*page, kOutputsText), m_strOutputs);
    SetControlText(FindControl(*page, kClockText), m_strClock);
    SetControlText(FindControl(*page, kNamesText), m_strNames);
    SetControlText(FindControl(*page, kSubpicturesText), m_strSubpictures);
    SetControlText(FindControl(*page, kElapsedText), m_strElapsed);
    SetControlText(FindControl(*page, kStageText), m_strStage);
    SetControlText(FindControl(*page, kRunEndText), m_strRunEnd);
}

void CSummaryPage::showRunEnd(const QString& line)
{
    m_strRunEnd = line;
    fillControls();
}

void CSummaryPage::onSubpictureDone(int number)
{
    m_strSubpictures = QString::number(number);
    fillControls();
}

// The difference stays right across one wrap of the 32-bit clock: a start at 4294967000 and a
// reading of 704 give 1000 ms, shown as 00:00:01.
void CSummaryPage::onScanElapsed(uint32_t startClock)
{
    // Unsigned, as the clock's reading wraps.
    const uint32_t elapsedMs = ProgramClockMs() - startClock;
    // Kept so that onScanPosition and onJobStage can work out the time since the start themselves.
    m_startClock = startClock;
    m_strElapsed = formatElapsed(elapsedMs * 0.001);
    fillControls();
}

void CSummaryPage::onScanPosition(uint32_t frame, uint32_t frameCount)
{
    // A scan report that comes after a later stage has begun must not overwrite that stage's line,
    // and a count of 0 would divide by zero.
    if (!m_startClock || m_stage != 0 || frameCount == 0) {
        return;
    }
    // The product needs 64 bits, as frame 5000000 times 1000 no longer fits in 32. The smaller of
    // the two numbers keeps the share at 1000 or less; frame 30 of 120 gives 250.
    const auto thousandths =
        static_cast<int>(uint64_t{std::min(frame, frameCount)} * kThousand / frameCount);
    m_strStage = formatStage(JobStageName(JobStage::Scanning), thousandths,
                             ProgramClockMs() - *m_startClock);
    fillControls();
}

// The elapsed time goes on too: the job's elapsed reports come with the
// frames of the scan only.
void CSummaryPage::onJobStage(int stage, int thousandths)
{
    const uint32_t now = ProgramClockMs();
    // A change of stage restarts the stage's clock, so the time left follows the pace of this
    // stage and not that of the ones before it.
    if (stage != m_stage) {
        m_stage = stage;
        m_stageStart = now;
    }
    m_strStage = formatStage(TranslatedText("JobStage", JobStageName(static_cast<JobStage>(stage))),
                             thousandths, now - m_stageStart);
    if (m_startClock) {
        m_strElapsed = formatElapsed((now - *m_startClock) * 0.001);
    }
    fillControls();
}

// Replaces only the stage line; the elapsed time and the number of subpictures keep their last
// reported values.
void CSummaryPage::onJobEnded(JobOutcome outcome)
{
    switch (outcome) {
        case JobOutcome::Finished:
            m_strStage = QCoreApplication::translate("CSummaryPage", "done");
            break;
        case JobOutcome::Stopped:
            m_strStage = QCoreApplication::translate("CSummaryPage", "stopped");
            break;
        // Whatever is neither Finished nor Stopped is shown as an error.
        default:
            m_strStage = QCoreApplication::translate("CSummaryPage", "ended by an error");
            break;
    }
    fillControls();
}
