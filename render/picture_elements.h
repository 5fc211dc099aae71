// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The elements of the date and time picture language of the Windows
// formatters GetDateFormat and GetTimeFormat, in which users write their
// caption pictures. This table is the only place that lists them: the
// formatter looks elements up here and the help page on pictures is written
// from it.
//
// Rules around the table:
// - Letters are case-sensitive. Date pictures know d, M, y and g; time
//   pictures know h, H, m, s and t. Any other character, including a letter of
//   the other kind ("h" in a date picture), is copied as it stands.
// - A run of one letter is one element: the longest element of that letter
//   that is not longer than the run ("ddddd" shows like "dddd", "yyy" like
//   "yy", "hhh" like "hh").
// - Text between single quotes is copied as it stands. Inside it two single
//   quotes give one, so a lone quote is written "''''"; "''" outside quoted
//   text is empty quoted text and gives nothing. A quote left open runs to
//   the end of the picture.
// - A month name next to a day number ("d MMMM", "MMMM d") takes the form the
//   locale uses in a date, where it has one (Russian "7 мая" beside "май"):
//   of the day elements nearest to the month name, before and after it, one
//   must be a day number (d or dd).
// - Digits are always ASCII; names and the AM/PM designators come from the
//   locale.

enum class PictureKind : uint8_t { Date, Time };

enum class PictureField : uint8_t {
    Day,       // day of the month, or the weekday's name
    Month,     // month number or name
    Year,      // year within its century
    FullYear,  // the whole year
    Era,
    Hour12,
    Hour24,
    Minute,
    Second,
    Marker,  // the AM/PM designator
};

enum class PictureForm : uint8_t {
    Number,     // no leading zero
    TwoDigits,  // leading zero below 10
    ShortName,  // abbreviated name; for the AM/PM designator its first letter
    LongName,   // full name
};

struct PictureElement {
    std::string_view code;  // the element as written in a picture
    PictureKind kind;
    PictureField field;
    PictureForm form;
    std::string_view meaning;  // for the help page; examples show 7 May 2002, 09:03:07
};

inline constexpr PictureElement kPictureElements[] = {
    {"d", PictureKind::Date, PictureField::Day, PictureForm::Number,
     "day of the month without a leading zero (7)"},
    {"dd", PictureKind::Date, PictureField::Day, PictureForm::TwoDigits,
     "day of the month with a leading zero (07)"},
    {"ddd", PictureKind::Date, PictureField::Day, PictureForm::ShortName,
     "abbreviated day of the week (Tue)"},
    {"dddd", PictureKind::Date, PictureField::Day, PictureForm::LongName,
     "day of the week (Tuesday)"},
    {"M", PictureKind::Date, PictureField::Month, PictureForm::Number,
     "month without a leading zero (5)"},
    {"MM", PictureKind::Date, PictureField::Month, PictureForm::TwoDigits,
     "month with a leading zero (05)"},
    {"MMM", PictureKind::Date, PictureField::Month, PictureForm::ShortName,
     "abbreviated month name (May)"},
    {"MMMM", PictureKind::Date, PictureField::Month, PictureForm::LongName, "month name (May)"},
    {"y", PictureKind::Date, PictureField::Year, PictureForm::Number,
     "year within the century without a leading zero (2)"},
    {"yy", PictureKind::Date, PictureField::Year, PictureForm::TwoDigits,
     "year within the century with a leading zero (02)"},
    {"yyyy", PictureKind::Date, PictureField::FullYear, PictureForm::Number,
     "year in four digits (2002)"},
    {"yyyyy", PictureKind::Date, PictureField::FullYear, PictureForm::Number,
     "year in four digits, as yyyy (2002)"},
    {"g", PictureKind::Date, PictureField::Era, PictureForm::ShortName, "era (AD)"},
    {"gg", PictureKind::Date, PictureField::Era, PictureForm::ShortName, "era, as g (AD)"},
    {"h", PictureKind::Time, PictureField::Hour12, PictureForm::Number,
     "hour on the 12-hour clock without a leading zero (9)"},
    {"hh", PictureKind::Time, PictureField::Hour12, PictureForm::TwoDigits,
     "hour on the 12-hour clock with a leading zero (09)"},
    {"H", PictureKind::Time, PictureField::Hour24, PictureForm::Number,
     "hour on the 24-hour clock without a leading zero (9)"},
    {"HH", PictureKind::Time, PictureField::Hour24, PictureForm::TwoDigits,
     "hour on the 24-hour clock with a leading zero (09)"},
    {"m", PictureKind::Time, PictureField::Minute, PictureForm::Number,
     "minute without a leading zero (3)"},
    {"mm", PictureKind::Time, PictureField::Minute, PictureForm::TwoDigits,
     "minute with a leading zero (03)"},
    {"s", PictureKind::Time, PictureField::Second, PictureForm::Number,
     "second without a leading zero (7)"},
    {"ss", PictureKind::Time, PictureField::Second, PictureForm::TwoDigits,
     "second with a leading zero (07)"},
    {"t", PictureKind::Time, PictureField::Marker, PictureForm::ShortName,
     "first letter of the AM/PM designator (A)"},
    {"tt", PictureKind::Time, PictureField::Marker, PictureForm::LongName, "AM/PM designator (AM)"},
};

// The element that a run of `runLength` letters `letter` stands for in a
// picture of `kind`, or nullptr when the letter is no element of that kind.
constexpr const PictureElement* FindPictureElement(PictureKind kind, char letter, size_t runLength)
{
    const PictureElement* best = nullptr;
    for (const PictureElement& element : kPictureElements) {
        if (element.kind == kind && element.code.front() == letter &&
            element.code.size() <= runLength &&
            (best == nullptr || element.code.size() > best->code.size())) {
            best = &element;
        }
    }
    return best;
}
