// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_end.h"

#include "ui/summary_page.h"

namespace {

QString Subpictures(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" subpicture")
                                                : QStringLiteral(" subpictures"));
}

QString FailureText(const RunEnd& end)
{
    if (!end.failure.isEmpty()) {
        // The box's lines (the text, the file, the reason) on one line.
        return end.failure.simplified();
    }
    switch (end.outcome) {
        case JobOutcome::ClipNotOpened:
            return QStringLiteral("the clip could not be read");
        case JobOutcome::ScriptNotCreated:
            return QStringLiteral("the script could not be created");
        default:
            return QStringLiteral("the outputs could not be written");
    }
}

QString OutcomeText(const RunEnd& end)
{
    switch (end.outcome) {
        case JobOutcome::Finished:
            return QStringLiteral("Finished: ") + Subpictures(end.subpictures) +
                   QStringLiteral(" in ") + formatElapsed(end.elapsedMs * 0.001);
        case JobOutcome::Stopped:
            return QStringLiteral("Stopped at ") + end.lastTimecode + QStringLiteral(": ") +
                   Subpictures(end.subpictures) + QStringLiteral(" written");
        default:
            return QStringLiteral("Failed: ") + FailureText(end);
    }
}

}  // namespace

QString RunEndLine(const RunEnd& end)
{
    QString line = OutcomeText(end);
    for (const std::string& note : end.leftOverNotes) {
        line += QLatin1Char('\n') + QString::fromStdString(note);
    }
    return line;
}

FirstErrorText::FirstErrorText()
{
    m_previous = SetErrorBoxHandler([this](int stringId, const std::string& text) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_seen) {
                m_seen = true;
                m_text = text;
            }
        }
        if (m_previous) {
            m_previous(stringId, text);
        } else {
            PrintErrorBoxToStderr(stringId, text);
        }
    });
}

FirstErrorText::~FirstErrorText()
{
    SetErrorBoxHandler(std::move(m_previous));
}

QString FirstErrorText::text() const
{
    std::lock_guard lock(m_mutex);
    return QString::fromStdString(m_text);
}
