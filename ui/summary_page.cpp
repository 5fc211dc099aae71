// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/summary_page.h"

#include "job/output_formats.h"
#include "job/script_text.h"
#include "platform/program_clock.h"
#include "res/dialog_templates.h"
#include "settings/clock_choices.h"
#include "settings/settings.h"
#include "ui/clip_facts.h"

namespace {

constexpr int kSourceText = 1004;
constexpr int kFormatText = 1046;
constexpr int kDurationText = 1047;
constexpr int kTypeText = 1048;
constexpr int kTargetText = 1001;
constexpr int kStepText = 1049;
constexpr int kSubpicturesText = 1050;
constexpr int kElapsedText = 1051;
constexpr int kOutputsText = 1064;
constexpr int kClockText = 1065;
constexpr int kNamesText = 1066;

// The recording clock's choices without the line's "Clock: ".
QString ClockText(const SettingsValues& settings)
{
    const std::string text = ClockChoicesText(settings);
    const std::string_view prefix = "Clock: ";
    if (text.rfind(prefix, 0) != 0) {
        return QStringLiteral("in this machine's time zone, unshifted");
    }
    return QString::fromStdString(text.substr(prefix.size()));
}

QString StepText(int step)
{
    switch (step) {
        case 0:
            return QStringLiteral("1 sec.");
        case 1:
            return QStringLiteral("1 min.");
        case 2:
            return QStringLiteral("1 day");
        default:
            return {};
    }
}

}  // namespace

QString formatElapsed(double seconds)
{
    const auto whole = static_cast<int64_t>(seconds);
    const int64_t hours = whole / 3600;
    const int64_t minutes = whole / 60 - 60 * hours;
    const int64_t secs = whole - 60 * (whole / 60);
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(hours),
                             static_cast<long long>(minutes), static_cast<long long>(secs));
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
    m_strClock = ClockText(*g_pSettings);
    m_strNames = QString::fromStdString(LanguageOfNamesText(*g_pSettings));
    m_strSubpictures = QStringLiteral("0");
    m_strElapsed = QStringLiteral("00:00:00");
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
    SetControlText(FindControl(*page, kClockText), m_strClock);
    SetControlText(FindControl(*page, kNamesText), m_strNames);
    SetControlText(FindControl(*page, kSubpicturesText), m_strSubpictures);
    SetControlText(FindControl(*page, kElapsedText), m_strElapsed);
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
