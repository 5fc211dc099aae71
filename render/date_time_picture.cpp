// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/date_time_picture.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "render/gregorian_era.h"
#include "render/picture_elements.h"

namespace {

// The years a SYSTEMTIME may hold where these pictures come from; the
// Windows formatters refuse dates outside them.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;

constexpr char16_t kQuote = u'\'';

// A picture cut into its pieces, in order: runs of literal text and elements.
struct PicturePiece {
    QString literal;
    const PictureElement* element = nullptr;
};
using PicturePieces = std::vector<PicturePiece>;

// What the elements of one picture are filled from.
struct Moment {
    const SYSTEMTIME& when;
    const QLocale& locale;
    int dayOfWeek;  // 1 Monday to 7 Sunday, as QLocale counts
};

void AppendLiteral(PicturePieces& pieces, QChar c)
{
    if (pieces.empty() || pieces.back().element != nullptr) {
        pieces.emplace_back();
    }
    pieces.back().literal += c;
}

// Copies the quoted text that opens with the quote at `at`; answers the
// position after its closing quote. Inside quoted text two quotes stand for
// one, so "''''" writes a single quote while "''" alone is empty quoted text
// and writes nothing, as in the Windows formatters. A quote left open runs to
// the end of the picture.
qsizetype ReadQuoted(const QString& picture, qsizetype at, PicturePieces& pieces)
{
    ++at;
    while (at < picture.size()) {
        if (picture[at] != kQuote) {
            AppendLiteral(pieces, picture[at++]);
        } else if (at + 1 < picture.size() && picture[at + 1] == kQuote) {
            AppendLiteral(pieces, kQuote);
            at += 2;
        } else {
            return at + 1;
        }
    }
    return at;
}

PicturePieces SplitPicture(const QString& picture, PictureKind kind)
{
    PicturePieces pieces;
    qsizetype at = 0;
    while (at < picture.size()) {
        const QChar c = picture[at];
        if (c == kQuote) {
            at = ReadQuoted(picture, at, pieces);
            continue;
        }
        qsizetype run = 1;
        while (at + run < picture.size() && picture[at + run] == c) {
            ++run;
        }
        const PictureElement* element =
            c.unicode() < 0x80 ? FindPictureElement(kind, char(c.unicode()), size_t(run)) : nullptr;
        if (element != nullptr) {
            pieces.push_back({QString(), element});
            at += run;
        } else {
            AppendLiteral(pieces, c);
            ++at;
        }
    }
    return pieces;
}

bool IsNumberForm(PictureForm form)
{
    return form == PictureForm::Number || form == PictureForm::TwoDigits;
}

// Whether, of the day elements nearest to pieces[at] on either side, one is
// a day number: then a month name there takes its form for use in a date.
bool NextToDayNumber(const PicturePieces& pieces, size_t at)
{
    for (const int step : {-1, 1}) {
        for (ptrdiff_t i = ptrdiff_t(at) + step; i >= 0 && i < ptrdiff_t(pieces.size());
             i += step) {
            const PictureElement* element = pieces[size_t(i)].element;
            if (element != nullptr && element->field == PictureField::Day) {
                if (IsNumberForm(element->form)) {
                    return true;
                }
                break;
            }
        }
    }
    return false;
}

QString Number(int value, PictureForm form)
{
    return QString::number(value).rightJustified(form == PictureForm::TwoDigits ? 2 : 1, u'0');
}

QLocale::FormatType NameFormat(PictureForm form)
{
    return form == PictureForm::LongName ? QLocale::LongFormat : QLocale::ShortFormat;
}

QString DayText(PictureForm form, const Moment& moment)
{
    if (IsNumberForm(form)) {
        return Number(moment.when.wDay, form);
    }
    // Standalone names are the nominative ones the Windows formatters show;
    // QLocale's other set is inflected in some languages (Finnish "lauantaina").
    return moment.locale.standaloneDayName(moment.dayOfWeek, NameFormat(form));
}

QString MonthText(PictureForm form, const Moment& moment, bool nextToDayNumber)
{
    if (IsNumberForm(form)) {
        return Number(moment.when.wMonth, form);
    }
    // QLocale's monthName is the form used inside a date (Russian "мая"),
    // standaloneMonthName the name on its own ("май").
    return nextToDayNumber
               ? moment.locale.monthName(moment.when.wMonth, NameFormat(form))
               : moment.locale.standaloneMonthName(moment.when.wMonth, NameFormat(form));
}

QString MarkerText(PictureForm form, const Moment& moment)
{
    const QString marker = moment.when.wHour < 12 ? moment.locale.amText() : moment.locale.pmText();
    if (form == PictureForm::LongName || marker.isEmpty()) {
        return marker;
    }
    return marker.left(marker.front().isHighSurrogate() ? 2 : 1);
}

int Hour12(int hour)
{
    return hour % 12 == 0 ? 12 : hour % 12;
}

QString ElementText(const PicturePieces& pieces, size_t at, const Moment& moment)
{
    const PictureElement& element = *pieces[at].element;
    const SYSTEMTIME& when = moment.when;
    switch (element.field) {
        case PictureField::Day:
            return DayText(element.form, moment);
        case PictureField::Month:
            return MonthText(element.form, moment, NextToDayNumber(pieces, at));
        case PictureField::Year:
            return Number(when.wYear % 100, element.form);
        case PictureField::FullYear:
            return Number(when.wYear, element.form);
        case PictureField::Era:
            return GregorianEraName(moment.locale);
        case PictureField::Hour12:
            return Number(Hour12(when.wHour), element.form);
        case PictureField::Hour24:
            return Number(when.wHour, element.form);
        case PictureField::Minute:
            return Number(when.wMinute, element.form);
        case PictureField::Second:
            return Number(when.wSecond, element.form);
        case PictureField::Marker:
            return MarkerText(element.form, moment);
    }
    return {};
}

bool IsCalendarDate(const SYSTEMTIME& when)
{
    return when.wYear >= kFirstYear && when.wYear <= kLastYear &&
           QDate(when.wYear, when.wMonth, when.wDay).isValid();
}

bool IsTimeOfDay(const SYSTEMTIME& when)
{
    return when.wHour < 24 && when.wMinute < 60 && when.wSecond < 60;
}

// The picture as text, up to its first NUL; none when it is not UTF-8.
std::optional<QString> DecodePicture(std::string_view picture)
{
    picture = picture.substr(0, picture.find('\0'));
    const QByteArray bytes(picture.data(), qsizetype(picture.size()));
    QString text = QString::fromUtf8(bytes);
    // Qt replaces every invalid sequence, so only valid UTF-8 survives the round trip.
    if (text.toUtf8() != bytes) {
        return std::nullopt;
    }
    return text;
}

int FormatPicture(PictureKind kind, const SYSTEMTIME& when, std::string_view picture,
                  std::string& out, const QLocale& locale)
{
    out.clear();
    const bool valid = kind == PictureKind::Date ? IsCalendarDate(when) : IsTimeOfDay(when);
    const std::optional<QString> decoded = DecodePicture(picture);
    if (!valid || !decoded) {
        return 0;
    }
    const int dayOfWeek =
        kind == PictureKind::Date ? QDate(when.wYear, when.wMonth, when.wDay).dayOfWeek() : 1;
    const Moment moment{when, locale, dayOfWeek};
    const PicturePieces pieces = SplitPicture(*decoded, kind);
    QString text;
    for (size_t at = 0; at < pieces.size(); ++at) {
        text +=
            pieces[at].element != nullptr ? ElementText(pieces, at, moment) : pieces[at].literal;
    }
    const qsizetype withNul = QStringView(text).toUcs4().size() + 1;
    if (withNul > kFormattedMaxChars) {
        return 0;
    }
    out = text.toStdString();
    return int(withNul);
}

}  // namespace

int FormatDatePicture(const SYSTEMTIME& when, std::string_view picture, std::string& out,
                      const QLocale& locale)
{
    return FormatPicture(PictureKind::Date, when, picture, out, locale);
}

int FormatTimePicture(const SYSTEMTIME& when, std::string_view picture, std::string& out,
                      const QLocale& locale)
{
    return FormatPicture(PictureKind::Time, when, picture, out, locale);
}
