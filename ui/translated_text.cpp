// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/translated_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <optional>

#include "res/string_table.h"

namespace {

// The placeholders an entry's text may hold, as the C library writes them.
// Made for each box, not shared: boxes are raised on two threads.
QRegularExpression Placeholders()
{
    return QRegularExpression(QStringLiteral("%[sd]"));
}

// A pattern that matches entry's text filled in, capturing each value, then
// whatever follows it (lines a box adds below the entry's text). A file name
// may hold any character, so "%s" takes everything, greedily: of "%s: %s" the
// reason, which never holds ": ", comes last.
QRegularExpression FilledPattern(const QString& entry)
{
    QString pattern = QStringLiteral("\\A");
    qsizetype from = 0;
    const QRegularExpression placeholders = Placeholders();
    for (const QRegularExpressionMatch& at : placeholders.globalMatch(entry)) {
        pattern += QRegularExpression::escape(entry.mid(from, at.capturedStart() - from));
        pattern += at.captured() == QLatin1String("%d") ? QStringLiteral("(-?\\d+)")
                                                        : QStringLiteral("(.*)");
        from = at.capturedEnd();
    }
    pattern += QRegularExpression::escape(entry.mid(from)) + QStringLiteral("(.*)\\z");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

struct FilledValues {
    QStringList values;
    QString following;
};

std::optional<FilledValues> ValuesOf(const QString& entry, const QString& filled)
{
    const QRegularExpressionMatch match = FilledPattern(entry).match(filled);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    QStringList values = match.capturedTexts();
    values.removeFirst();
    const QString following = values.takeLast();
    return FilledValues{values, following};
}

// The reason a line below the entry's text gives after the file's name
// ("/v/x.avi: the file is empty"): the reader's hints and our own system
// texts are ours to translate; the C library's come in the user's language.
QString TranslatedLines(const QString& lines)
{
    QStringList translated;
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.lastIndexOf(QLatin1String(": "));
        if (colon < 0) {
            translated << line;
            continue;
        }
        const std::string reason = line.mid(colon + 2).toStdString();
        QString said = TranslatedText("FileFault", reason);
        if (said == line.mid(colon + 2)) {
            said = TranslatedText("SystemError", reason);
        }
        translated << line.left(colon + 2) + said;
    }
    return translated.join(QLatin1Char('\n'));
}

QString FillIn(const QString& translation, const QStringList& values)
{
    QString text;
    qsizetype from = 0;
    qsizetype next = 0;
    const QRegularExpression placeholders = Placeholders();
    for (const QRegularExpressionMatch& at : placeholders.globalMatch(translation)) {
        text += translation.mid(from, at.capturedStart() - from);
        // A reason the system gives in English is one of ours to translate.
        text += next < values.size() ? TranslatedText("SystemError", values[next].toStdString())
                                     : QString();
        ++next;
        from = at.capturedEnd();
    }
    return text + translation.mid(from);
}

}  // namespace

QString TranslatedText(std::string_view context, std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    // translate() takes C strings; the tables' views are not all followed by
    // a terminating zero once cut (a combo box's items).
    const std::string source(text);
    return QCoreApplication::translate(std::string(context).c_str(), source.c_str());
}

QString TableText(int id)
{
    return TranslatedText(kStringTableContext, StringResource(id));
}

QString TranslatedErrorText(int stringId, const std::string& english)
{
    const QString filled = QString::fromStdString(english);
    const std::string_view entry = StringResource(stringId);
    const QString translation = TableText(stringId);
    const QString source = QString::fromUtf8(entry.data(), qsizetype(entry.size()));
    if (entry.empty() || translation == source) {
        return filled;
    }
    const std::optional<FilledValues> filledIn = ValuesOf(source, filled);
    return filledIn ? FillIn(translation, filledIn->values) + TranslatedLines(filledIn->following)
                    : filled;
}
