// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/summary_page.h"

#include "job/output_formats.h"
#include "job/script_text.h"
#include "platform/clock_text.h"
#include "platform/program_clock.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "settings/choices.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"

namespace {

using namespace control_id::summary_page;

QString StepText(int32_t stored)
{
    const auto choice = StepChoiceOf(stored);
    return choice ? QString::fromUtf8(choice->shortText.data(), qsizetype(choice->shortText.size()))
                  : QString();
}

}  // namespace

QString formatElapsed(double seconds)
{
    // Truncated toward zero; the clock never runs backwards, so no time is
    // below zero.
    const auto whole = seconds > 0 ? static_cast<uint64_t>(seconds) : 0;
    return QString::fromStdString(ClockText(whole));
}

CSummaryPage::CSummaryPage() : CPage(kDialogSummaryPage) {}

void CSummaryPage::initPage(QWidget&)
{
    m_strSource = QString::fromStdString(g_pSettings->source);
    const ClipFacts facts = FactsOf(g_pSettings->clip);
    m_strFormat = facts.format;
    m_strDuration = facts.duration;
    m_strType = facts.type;
    m_strTarget = QString::fromStdString(ScriptPath(g_pSettings->targetdir, g_pSettings->pattern));
    m_strStep = StepText(g_pSettings->step);
    m_strOutputs = QString::fromStdString(FormatListText(EffectiveFormats(g_pSettings->formats)))
                       .replace(QLatin1Char(','), QLatin1String(", "));
    m_strSubpictures = QStringLiteral("0");
    m_strElapsed = QStringLiteral("00:00:00");
    m_strRunEnd.clear();
    fillControls();
}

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
    SetControlText(FindControl(*page, kSubpicturesText), m_strSubpictures);
    SetControlText(FindControl(*page, kElapsedText), m_strElapsed);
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

void CSummaryPage::onScanElapsed(uint32_t startClock)
{
    // Unsigned, as the clock's reading wraps.
    const uint32_t elapsedMs = ProgramClockMs() - startClock;
    m_strElapsed = formatElapsed(elapsedMs * 0.001);
    fillControls();
}
