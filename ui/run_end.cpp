// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_end.h"

#include <QCoreApplication>

#include "ui/summary_page.h"
#include "ui/translated_text.h"

namespace {

// English has one form for 1 and one for the rest; other languages take
// their own forms from either.
QString Subpictures(int count)
{
    // The count also goes to translate(), which puts it in place of %n and picks the plural form.
    return count == 1 ? QCoreApplication::translate("RunEnd", "%n subpicture", nullptr, count)
                      : QCoreApplication::translate("RunEnd", "%n subpictures", nullptr, count);
}

QString FailureText(const RunEnd& end)
{
    // A recorded error box text wins over the general sentences below, which only tell the
    // outcome.
    if (!end.failure.isEmpty()) {
        // The box's lines (the text, the file, the reason) on one line.
        return end.failure.simplified();
    }
    switch (end.outcome) {
        case JobOutcome::ClipNotOpened:
            return QCoreApplication::translate("RunEnd", "the clip could not be read");
        case JobOutcome::ScriptNotCreated:
            return QCoreApplication::translate("RunEnd", "the script could not be created");
        default:
            return QCoreApplication::translate("RunEnd", "the outputs could not be written");
    }
}

QString OutcomeText(const RunEnd& end)
{
    switch (end.outcome) {
        case JobOutcome::Finished:
            // Milliseconds become seconds here: 65000 gives 65.0, shown as 00:01:05.
            return QCoreApplication::translate("RunEnd", "Finished: %1 in %2")
                .arg(Subpictures(end.subpictures), formatElapsed(end.elapsedMs * 0.001));
        case JobOutcome::Stopped:
            return QCoreApplication::translate("RunEnd", "Stopped at %1: %2 written")
                .arg(end.lastTimecode, Subpictures(end.subpictures));
        default:
            return QCoreApplication::translate("RunEnd", "Failed: %1").arg(FailureText(end));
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
    // The handler captures this, so it must not stay installed after the object is gone; the
    // destructor sees to that.
    m_previous = SetErrorBoxHandler([this](int stringId, const std::string& text) {
        {
            // The lock covers only the stored fields and ends before the box is passed on, so a
            // handler that blocks does not hold up text() or a box from another thread.
            std::lock_guard lock(m_mutex);
            // Later boxes leave the stored text alone; a flag marks the first, so even one with an
            // empty text counts.
            if (!m_seen) {
                m_seen = true;
                m_stringId = stringId;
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
    // Objects that overlap must end in reverse order of creation, or a handler already replaced
    // would come back.
    SetErrorBoxHandler(std::move(m_previous));
}

QString FirstErrorText::text() const
{
    std::lock_guard lock(m_mutex);
    // Translated on request, not when the box arrives; empty while no box has been seen.
    return m_seen ? TranslatedErrorText(m_stringId, m_text) : QString();
}
