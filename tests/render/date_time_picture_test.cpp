// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/date_time_picture.h"

#include <gtest/gtest.h>

#include "tests/fixtures/moment.h"

#include <QString>
#include <string>

#include "render/picture_elements.h"

namespace {

// 7 May 2002, 09:03:07, on which the program shows what a picture gives. The
// program hands it over with day of week 6, Saturday, though that day was a
// Tuesday; the formatters go by the date.
SYSTEMTIME SampleMoment()
{
    SYSTEMTIME when = fixtures::Moment(2002, 5, 7, 9, 3, 7);
    // A formatter that trusted this field would print Saturday where the tables below expect
    // Tuesday.
    when.wDayOfWeek = 6;
    return when;
}

QLocale English()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Russian tests more than translation: its month names change form beside a day number, which
// English ones do not.
QLocale Russian()
{
    return QLocale(QLocale::Russian, QLocale::Russia);
}

// Counts code points, the unit of the formatters' result. Bytes would count a Cyrillic letter
// twice, and UTF-16 units would do so for characters outside the basic plane.
qsizetype Characters(const std::string& text)
{
    return QString::fromStdString(text).toUcs4().size();
}

// What a formatter answers: the text, and its result checked against it.
struct Formatted {
    int result = 0;
    // Starts filled so that a formatter which refuses a picture but leaves the text untouched is
    // caught in Apply.
    std::string text = "left over from before";
};

// Every call of a formatter in these tests goes through here, so the agreement between result and
// text is checked each time, whatever the calling test looks at. It takes either formatter, as
// both have the same parameters.
template <typename Formatter>
Formatted Apply(Formatter format, const SYSTEMTIME& when, std::string_view picture,
                const QLocale& locale)
{
    Formatted answer;
    answer.result = format(when, picture, answer.text, locale);
    // A nonzero result counts the characters plus one for a terminating NUL, so "07" must answer
    // 3. Zero is kept for a refusal, and an accepted empty text would have to answer 1.
    if (answer.result != 0) {
        // The checks are EXPECT and not ASSERT because gtest's ASSERT macros return without a
        // value and need a void function.
        EXPECT_EQ(answer.result, Characters(answer.text) + 1) << "result is not length with NUL";
    } else {
        EXPECT_EQ(answer.text, "") << "refused picture left text behind";
    }
    return answer;
}

// Returns only the text. A refused picture gives an empty string here, just as an accepted empty
// text would; tests that must tell them apart call Apply and read the result.
std::string Date(std::string_view picture, const QLocale& locale,
                 const SYSTEMTIME& when = SampleMoment())
{
    return Apply(FormatDatePicture, when, picture, locale).text;
}

std::string Time(std::string_view picture, const QLocale& locale,
                 const SYSTEMTIME& when = SampleMoment())
{
    return Apply(FormatTimePicture, when, picture, locale).text;
}

// One picture with its text in both languages. The name becomes part of the test's name, so it may
// hold only letters and digits and must be unique within its table.
struct LocaleCase {
    const char* name;
    const char* picture;
    const char* english;
    const char* russian;
};

// Prints the picture, since gtest already shows the row's name as part of the test name.
void PrintTo(const LocaleCase& row, std::ostream* os)
{
    *os << row.picture;
}

std::string CaseName(const testing::TestParamInfo<LocaleCase>& info)
{
    return info.param.name;
}

// ---------------------------------------------------------------------------
// Every date element on the sample moment, alone and in company.

class DatePictureOnSampleMoment : public testing::TestWithParam<LocaleCase> {};

TEST_P(DatePictureOnSampleMoment, English)
{
    EXPECT_EQ(Date(GetParam().picture, English()), GetParam().english);
}

TEST_P(DatePictureOnSampleMoment, Russian)
{
    EXPECT_EQ(Date(GetParam().picture, Russian()), GetParam().russian);
}

// The length of a run selects the element. For d and M, one letter is the plain number, two pad
// it, three give the short name and four or more the long one. For y, one letter is the unpadded
// year in the century, two or three give two digits, four or more the full year. A Russian month
// name changes form when the nearest day element is a day number: "MMMM yyyy, dddd d" stays "май"
// because the weekday is nearer than the d. Quoted letters do not count as elements.
const LocaleCase kDateCases[] = {
    {"DayNumber", "d", "7", "7"},
    {"DayTwoDigits", "dd", "07", "07"},
    {"WeekdayShort", "ddd", "Tue", "вт"},
    {"WeekdayLong", "dddd", "Tuesday", "вторник"},
    {"MonthNumber", "M", "5", "5"},
    {"MonthTwoDigits", "MM", "05", "05"},
    {"MonthShortAlone", "MMM", "May", "май"},
    {"MonthLongAlone", "MMMM", "May", "май"},
    {"YearInCentury", "y", "2", "2"},
    {"YearInCenturyTwoDigits", "yy", "02", "02"},
    {"YearFull", "yyyy", "2002", "2002"},
    {"YearFiveLettersFourDigits", "yyyyy", "2002", "2002"},
    {"Era", "g", "AD", "н. э."},
    {"EraDoubled", "gg", "AD", "н. э."},
    {"BuiltInPicture", "dd.MM.yy", "07.05.02", "07.05.02"},
    {"LongRunOfDaysIsWeekday", "ddddd", "Tuesday", "вторник"},
    {"LongRunOfMonthsIsName", "MMMMMM", "May", "май"},
    {"ThreeYearLettersAreTwoDigits", "yyy", "02", "02"},
    {"MonthNameAfterDayNumber", "d MMMM yyyy", "7 May 2002", "7 мая 2002"},
    {"MonthNameBeforeDayNumber", "MMMM d", "May 7", "мая 7"},
    {"ShortMonthAfterDayNumber", "dd MMM", "07 May", "07 мая"},
    {"MonthNameBesideWeekdayOnly", "dddd, MMMM yyyy", "Tuesday, May 2002", "вторник, май 2002"},
    {"NearestDayElementDecides", "MMMM yyyy, dddd d", "May 2002, Tuesday 7", "май 2002, вторник 7"},
    {"QuotedTextBetweenDayAndMonth", "d 'de' MMMM", "7 de May", "7 de мая"},
    {"NonAsciiTextCopied", "d «MMMM»", "7 «May»", "7 «мая»"},
    {"TimeLettersCopied", "dd.MM.yy hh:mm:ss tt", "07.05.02 hh:mm:ss tt", "07.05.02 hh:mm:ss tt"},
};
INSTANTIATE_TEST_SUITE_P(Elements, DatePictureOnSampleMoment, testing::ValuesIn(kDateCases),
                         CaseName);

// ---------------------------------------------------------------------------
// Every time element on the sample moment.

class TimePictureOnSampleMoment : public testing::TestWithParam<LocaleCase> {};

TEST_P(TimePictureOnSampleMoment, English)
{
    EXPECT_EQ(Time(GetParam().picture, English()), GetParam().english);
}

TEST_P(TimePictureOnSampleMoment, Russian)
{
    EXPECT_EQ(Time(GetParam().picture, Russian()), GetParam().russian);
}

// Runs longer than two letters act like two, so "hhh" gives "09". Inside quotes a doubled quote
// stands for one, which turns 'o''clock' into o'clock. Letters that are elements only in date
// pictures, such as d, M and y, are copied as text.
const LocaleCase kTimeCases[] = {
    {"Hour12", "h", "9", "9"},
    {"Hour12TwoDigits", "hh", "09", "09"},
    {"Hour24", "H", "9", "9"},
    {"Hour24TwoDigits", "HH", "09", "09"},
    {"Minute", "m", "3", "3"},
    {"MinuteTwoDigits", "mm", "03", "03"},
    {"Second", "s", "7", "7"},
    {"SecondTwoDigits", "ss", "07", "07"},
    // Qt's Russian data keeps the Latin designators.
    {"MarkerLetter", "t", "A", "A"},
    {"Marker", "tt", "AM", "AM"},
    {"BuiltInPicture", "HH':'mm':'ss", "09:03:07", "09:03:07"},
    {"LongRunOfHoursIsTwoDigits", "hhh", "09", "09"},
    {"QuoteInsideQuotedText", "h 'o''clock'", "9 o'clock", "9 o'clock"},
    {"DateLettersCopied", "HH:mm d/M/y", "09:03 d/M/y", "09:03 d/M/y"},
};
INSTANTIATE_TEST_SUITE_P(Elements, TimePictureOnSampleMoment, testing::ValuesIn(kTimeCases),
                         CaseName);

// ---------------------------------------------------------------------------
// Other moments: the built-in pictures and the 12-hour clock round the day.

struct MomentCase {
    const char* name;
    SYSTEMTIME when;
    const char* picture;
    const char* expected;
};

void PrintTo(const MomentCase& row, std::ostream* os)
{
    *os << row.picture;
}

std::string MomentName(const testing::TestParamInfo<MomentCase>& info)
{
    return info.param.name;
}

class TimePictureAtMoment : public testing::TestWithParam<MomentCase> {};

TEST_P(TimePictureAtMoment, English)
{
    EXPECT_EQ(Time(GetParam().picture, English(), GetParam().when), GetParam().expected);
}

// On the 12-hour clock, hours 0 and 12 both show as 12 and only the marker tells them apart: 0:00
// is 12 AM, 12:00 is 12 PM and 13:05 is 1:05 PM. H keeps 0 as 0. The last row has month and day 0,
// which no calendar holds, so the time formatter must not check the date.
const MomentCase kTimeMoments[] = {
    {"BuiltInPictureAfternoon", fixtures::Moment(2004, 7, 3, 14, 5, 9), "HH':'mm':'ss", "14:05:09"},
    {"Midnight", fixtures::Moment(2004, 7, 3, 0, 0, 0), "h:mm:ss tt", "12:00:00 AM"},
    {"MinuteAfterMidnight", fixtures::Moment(2004, 7, 3, 0, 1, 0), "hh:mm t", "12:01 A"},
    {"LastMorningHour", fixtures::Moment(2004, 7, 3, 11, 59, 59), "h:mm:ss tt", "11:59:59 AM"},
    {"Noon", fixtures::Moment(2004, 7, 3, 12, 0, 0), "h:mm:ss tt", "12:00:00 PM"},
    {"HourAfterNoon", fixtures::Moment(2004, 7, 3, 13, 5, 9), "h:mm:ss tt", "1:05:09 PM"},
    {"LastMinuteOfDay", fixtures::Moment(2004, 7, 3, 23, 59, 59), "hh:mm:ss t", "11:59:59 P"},
    {"MidnightOn24HourClock", fixtures::Moment(2004, 7, 3, 0, 0, 0), "H:mm", "0:00"},
    // The scan job's one-day step zeroes the whole date/time below the day.
    {"ZeroedTimeWithoutDate", SYSTEMTIME{}, "HH':'mm':'ss", "00:00:00"},
};
INSTANTIATE_TEST_SUITE_P(Clock, TimePictureAtMoment, testing::ValuesIn(kTimeMoments), MomentName);

class DatePictureAtMoment : public testing::TestWithParam<MomentCase> {};

TEST_P(DatePictureAtMoment, English)
{
    EXPECT_EQ(Date(GetParam().picture, English(), GetParam().when), GetParam().expected);
}

// The year in the century is the remainder after 100, without padding: 2012 gives "12", where 2002
// gave "2". 1601 is the earliest year accepted; 1600 is among the refusals below. The last row has
// an impossible time, which the date formatter must ignore.
const MomentCase kDateMoments[] = {
    {"BuiltInPictureThirdOfJuly", fixtures::Moment(2004, 7, 3, 14, 5, 9), "dd.MM.yy", "03.07.04"},
    {"YearInCenturyOfTwoDigits", fixtures::Moment(2012, 1, 1, 0, 0, 0), "y", "12"},
    {"LeapDay", fixtures::Moment(2004, 2, 29, 0, 0, 0), "dddd d MMMM", "Sunday 29 February"},
    {"FirstYearOfRange", fixtures::Moment(1601, 1, 1, 0, 0, 0), "dd.MM.yyyy", "01.01.1601"},
    {"TimeOutOfRangeIgnored", fixtures::Moment(2002, 5, 7, 25, 61, 61), "dd.MM.yy", "07.05.02"},
};
INSTANTIATE_TEST_SUITE_P(Calendar, DatePictureAtMoment, testing::ValuesIn(kDateMoments),
                         MomentName);

// ---------------------------------------------------------------------------
// Quoting and picture text.

struct QuoteCase {
    const char* name;
    const char* picture;
    const char* expected;
};

void PrintTo(const QuoteCase& row, std::ostream* os)
{
    *os << row.picture;
}

class DatePictureQuoting : public testing::TestWithParam<QuoteCase> {};

TEST_P(DatePictureQuoting, CopiesQuotedText)
{
    EXPECT_EQ(Date(GetParam().picture, English()), GetParam().expected);
}

// In four quotes in a row, the first opens, the middle two make one quote character and the last
// closes. In "d'''M" the first quote opens and the next two make one character, so M is still
// inside open text and is copied: "7'M". In "d''M" the pair opens and closes at once and adds
// nothing, leaving 7 and 5 side by side. Text without a closing quote runs to the end of the
// picture and is not an error.
const QuoteCase kQuoteCases[] = {
    {"ElementLettersInQuotes", "'dd MMMM yyyy' d", "dd MMMM yyyy 7"},
    {"DoubledQuoteInQuotes", "'it''s' d", "it's 7"},
    {"QuotedQuote", "''''", "'"},
    {"QuotedQuoteBeforeElement", "''''yy", "'02"},
    {"EmptyQuotedTextBetweenElements", "d''M", "75"},
    {"QuoteThenOpenText", "d'''M", "7'M"},
    {"UnclosedQuoteRunsToEnd", "d 'MMMM", "7 MMMM"},
    {"EmptyPicture", "", ""},
};
INSTANTIATE_TEST_SUITE_P(Quotes, DatePictureQuoting, testing::ValuesIn(kQuoteCases),
                         [](const testing::TestParamInfo<QuoteCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DatePicture, WeekdayComesFromTheDateNotFromItsField)
{
    SYSTEMTIME when = fixtures::Moment(2002, 10, 23, 0, 0, 0);
    // Far outside 0 to 6, so the value would be no valid index into a list of weekday names if the
    // formatter used it.
    when.wDayOfWeek = 45612;
    EXPECT_EQ(Date("dddd d MMMM yyyy", English(), when), "Wednesday 23 October 2002");
}

TEST(DatePicture, PictureEndsAtItsNul)
{
    // The length of 5 has to be given: built from the literal alone, the string would stop at the
    // NUL and the test would prove nothing. Reading past the NUL would give more than "07", as MM
    // would add the month.
    EXPECT_EQ(Date(std::string("dd\0MM", 5), English()), "07");
}

// ---------------------------------------------------------------------------
// Refusals and the 50-character room.

TEST(PictureLength, TextOf49CharactersFitsAndOf50IsRefused)
{
    // The room of 50 includes the NUL, so 49 characters answer 50 and one more is refused. x is no
    // element letter in either kind of picture, so the text is as long as the picture.
    const std::string fits(49, 'x');
    const std::string tooLong(50, 'x');
    EXPECT_EQ(Apply(FormatDatePicture, SampleMoment(), fits, English()).result, 50);
    EXPECT_EQ(Apply(FormatDatePicture, SampleMoment(), tooLong, English()).result, 0);
    EXPECT_EQ(Apply(FormatTimePicture, SampleMoment(), fits, English()).result, 50);
    EXPECT_EQ(Apply(FormatTimePicture, SampleMoment(), tooLong, English()).result, 0);
}

TEST(PictureLength, CountsCharactersNotBytes)
{
    std::string cyrillic;
    for (int i = 0; i < 49; ++i) {
        // Each letter takes two bytes in UTF-8, so the picture is 98 bytes long. A limit counted
        // in bytes would refuse it.
        cyrillic += "ж";
    }
    const Formatted answer = Apply(FormatDatePicture, SampleMoment(), cyrillic, Russian());
    EXPECT_EQ(answer.result, 50);
    EXPECT_EQ(answer.text, cyrillic);
}

TEST(PictureLength, NamesDecideWhetherAPictureFits)
{
    // A picture that fits its 29-character slot but, on a Saturday in English,
    // not the room for its text: "Saturday" has 8 letters, "суббота" 7.
    const std::string_view sixWeekdays = "dddd dddd dddd dddd dddd dddd";
    const SYSTEMTIME saturday = fixtures::Moment(2004, 7, 3, 0, 0, 0);
    // With five spaces between the names, English needs 6 x 8 + 5 = 53 characters and is refused.
    // Russian needs 6 x 7 + 5 = 47, which with the NUL makes 48.
    EXPECT_EQ(Apply(FormatDatePicture, saturday, sixWeekdays, English()).result, 0);
    EXPECT_EQ(Apply(FormatDatePicture, saturday, sixWeekdays, Russian()).result, 48);
}

struct RefusalCase {
    const char* name;
    bool datePicture;
    SYSTEMTIME when;
    // Owns its characters, unlike the pointers in the other tables, because one row builds its
    // picture from a temporary string.
    std::string picture;
};

void PrintTo(const RefusalCase& row, std::ostream* os)
{
    *os << row.name;
}

class PictureRefused : public testing::TestWithParam<RefusalCase> {};

TEST_P(PictureRefused, AnswersZeroAndNoText)
{
    const RefusalCase& refusal = GetParam();
    const Formatted answer =
        refusal.datePicture ? Apply(FormatDatePicture, refusal.when, refusal.picture, English())
                            : Apply(FormatTimePicture, refusal.when, refusal.picture, English());
    // Apply has already checked that a zero result comes with an empty text.
    EXPECT_EQ(answer.result, 0);
}

// Each row has one reason to be refused, so a failure points to a single check. The time rows
// carry a valid date. The fifty characters are quoted, which shows that the limit holds for quoted
// text too. The byte ff never occurs in UTF-8, d0 starts a two-byte character that is cut off, and
// c0 af is an overlong form, which UTF-8 forbids. 29 February is refused for 2002, though the
// table of moments accepts it for 2004. Second 60 is refused, so there are no leap seconds.
const RefusalCase kRefusals[] = {
    {"DateFiftyCharacters", true, SampleMoment(), "'" + std::string(50, 'x') + "'"},
    {"DateNotUtf8", true, SampleMoment(), "dd\xff"},
    {"DateTruncatedUtf8", true, SampleMoment(), "dd \xd0"},
    {"TimeNotUtf8", false, SampleMoment(), "HH\xc0\xafmm"},
    {"ThirtiethOfFebruary", true, fixtures::Moment(2002, 2, 30, 0, 0, 0), "dd.MM.yy"},
    {"TwentyNinthOfFebruaryInCommonYear", true, fixtures::Moment(2002, 2, 29, 0, 0, 0), "dd.MM.yy"},
    {"MonthZero", true, fixtures::Moment(2002, 0, 7, 0, 0, 0), "dd.MM.yy"},
    {"MonthThirteen", true, fixtures::Moment(2002, 13, 7, 0, 0, 0), "dd.MM.yy"},
    {"DayZero", true, fixtures::Moment(2002, 5, 0, 0, 0, 0), "dd.MM.yy"},
    {"YearBeforeRange", true, fixtures::Moment(1600, 12, 31, 0, 0, 0), "dd.MM.yy"},
    {"ZeroedDate", true, SYSTEMTIME{}, "dd.MM.yy"},
    {"Hour24", false, fixtures::Moment(2002, 5, 7, 24, 0, 0), "HH':'mm':'ss"},
    {"Minute60", false, fixtures::Moment(2002, 5, 7, 9, 60, 0), "HH':'mm':'ss"},
    {"Second60", false, fixtures::Moment(2002, 5, 7, 9, 3, 60), "HH':'mm':'ss"},
};
INSTANTIATE_TEST_SUITE_P(Refusals, PictureRefused, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The element table, which the help page is written from.

TEST(PictureElements, EachCodeIsOneLetterRepeatedAndFindsItself)
{
    for (const PictureElement& element : kPictureElements) {
        // A code must not be empty, as front() needs a first letter. Finding no other character
        // proves that the run consists of that letter alone.
        EXPECT_EQ(element.code.find_first_not_of(element.code.front()), std::string_view::npos)
            << element.code;
        // Compares addresses, so the lookup has to return this very entry. Two entries with the
        // same kind, letter and length would fail here, because the lookup can return only one of
        // them.
        EXPECT_EQ(FindPictureElement(element.kind, element.code.front(), element.code.size()),
                  &element)
            << element.code;
        EXPECT_FALSE(element.meaning.empty()) << element.code;
    }
}

}  // namespace
