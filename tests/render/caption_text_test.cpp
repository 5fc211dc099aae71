// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_text.h"

#include <gtest/gtest.h>

#include "tests/fixtures/moment.h"

#include <QString>
#include <string>

namespace {

// A fixed locale keeps the expected names independent of the language of the machine that runs the
// tests.
QLocale English()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// The settings are taken by non-const reference because FormatCaption writes corrected indices
// back into them; the CaptionIndex tests read them after the call.
std::string Caption(SettingsValues& settings, const SYSTEMTIME& when,
                    const QLocale& locale = English())
{
    // The output starts filled, so a formatter that appends to it, or returns early without
    // clearing it, fails even where the expected caption is empty.
    std::string out = "left over from before";
    FormatCaption(settings, when, out, locale);
    return out;
}

// ---------------------------------------------------------------------------
// Order, lines and hidden parts, with the built-in pictures.

struct LayoutCase {
    const char* name;
    // 1 puts the time before the date, 0 the date before the time.
    int32_t timeup;
    // 1 joins the parts with three spaces; the other values used here, 0 and 2, put a line break
    // between them.
    int32_t lines;
    // Index into the picture list: 0 hides the part and 1 selects the built-in picture. The date
    // index below works the same way.
    uint32_t timeformat;
    uint32_t dateformat;
    SYSTEMTIME when;
    const char* expected;
};

void PrintTo(const LayoutCase& row, std::ostream* os)
{
    *os << row.name;
}

class CaptionLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(CaptionLayout, JoinsTheShownParts)
{
    const LayoutCase& layout = GetParam();
    SettingsValues settings;
    settings.timeup = layout.timeup;
    settings.lines = layout.lines;
    settings.timeformat = layout.timeformat;
    settings.dateformat = layout.dateformat;
    EXPECT_EQ(Caption(settings, layout.when), layout.expected);
}

const SYSTEMTIME kJulyAfternoon = fixtures::Moment(2004, 7, 3, 14, 5, 9);

// The separator belongs between two shown parts. With one part hidden neither the spaces nor the
// line break may remain, whichever part would have come first.
const LayoutCase kLayouts[] = {
    {"TimeFirstOneLine", 1, 1, 1, 1, kJulyAfternoon, "14:05:09   03.07.04"},
    {"DateFirstTwoLines", 0, 2, 1, 1, kJulyAfternoon, "03.07.04\n14:05:09"},
    {"TimeFirstTwoLines", 1, 2, 1, 1, kJulyAfternoon, "14:05:09\n03.07.04"},
    {"DateFirstOneLine", 0, 1, 1, 1, kJulyAfternoon, "03.07.04   14:05:09"},
    {"AnyOtherLinesValueBreaksTheLine", 1, 0, 1, 1, kJulyAfternoon, "14:05:09\n03.07.04"},
    {"TimeOnlyTimeFirst", 1, 1, 1, 0, kJulyAfternoon, "14:05:09"},
    {"TimeOnlyDateFirst", 0, 2, 1, 0, kJulyAfternoon, "14:05:09"},
    {"DateOnlyTimeFirst", 1, 2, 0, 1, kJulyAfternoon, "03.07.04"},
    {"DateOnlyDateFirst", 0, 1, 0, 1, kJulyAfternoon, "03.07.04"},
    {"BothHidden", 1, 2, 0, 0, kJulyAfternoon, ""},
    // What the scan job passes for its one-minute and one-day steps.
    {"MinuteStepZeroedSecond", 1, 2, 1, 1, fixtures::Moment(2004, 7, 3, 14, 5, 0),
     "14:05:00\n03.07.04"},
    {"DayStepZeroedTime", 1, 2, 1, 1, fixtures::Moment(2004, 7, 3, 0, 0, 0), "00:00:00\n03.07.04"},
};
INSTANTIATE_TEST_SUITE_P(Layouts, CaptionLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// The indices into the picture lists.

TEST(CaptionIndex, BeyondTheListUsesTheLastEntryAndIsWrittenBack)
{
    SettingsValues settings;
    settings.timelist[2] = "H'h'mm";
    settings.timecount = 3;
    settings.timeformat = 9;
    settings.datelist[2] = "d MMMM yyyy";
    settings.datecount = 3;
    settings.dateformat = 9;
    settings.lines = 1;
    // Index 9 lies beyond a count of 3, so both parts use slot 2, the last one. In the time
    // picture the quoted h is copied as text, while H and mm give 14 and 05.
    EXPECT_EQ(Caption(settings, kJulyAfternoon), "14h05   3 July 2004");
    EXPECT_EQ(settings.timeformat, 2u);
    EXPECT_EQ(settings.dateformat, 2u);
}

TEST(CaptionIndex, WithinTheListStaysAsItIs)
{
    SettingsValues settings;
    settings.timelist[2] = "H'h'mm";
    settings.timecount = 3;
    settings.timeformat = 1;
    settings.dateformat = 0;
    // Slot 2 is filled but not selected, so index 1 still gives the built-in time. Index 0 hides
    // the date and is a valid choice, not one to be corrected.
    EXPECT_EQ(Caption(settings, kJulyAfternoon), "14:05:09");
    EXPECT_EQ(settings.timeformat, 1u);
    EXPECT_EQ(settings.dateformat, 0u);
}

TEST(CaptionIndex, CountOutsideTheSlotsNeverReachesPastTheList)
{
    // A count of 0 would let every index pass an unsigned "below count - 1"
    // test; a count above 7 names slots the list does not have.
    SettingsValues settings;
    // With a count of 0 the index falls from 9 to 0, which hides the time, so the caption below is
    // the date alone.
    settings.timecount = 0;
    settings.timeformat = 9;
    settings.datelist[6] = "yyyy";
    // The count is limited to the seven slots before the index is: 50 becomes 6, the last slot,
    // which holds "yyyy".
    settings.datecount = 100;
    settings.dateformat = 50;
    EXPECT_EQ(Caption(settings, kJulyAfternoon), "2004");
    EXPECT_EQ(settings.timeformat, 0u);
    EXPECT_EQ(settings.dateformat, 6u);
}

// ---------------------------------------------------------------------------
// Pictures that are refused, and the longest caption.

TEST(CaptionRefusedPart, LeavesTheOtherPartAloneWithoutSeparator)
{
    // Six English weekday names need 53 characters, more than a part may hold.
    for (const int32_t timeup : {0, 1}) {
        SettingsValues settings;
        settings.datelist[2] = "dddd dddd dddd dddd dddd dddd";
        settings.datecount = 3;
        settings.dateformat = 2;
        settings.timeup = timeup;
        settings.lines = 2;
        // The moment is a Saturday, so the date would need 6 x 8 letters and 5 spaces. Both orders
        // are tried because the stray line break would be at the end in one and at the start in
        // the other.
        EXPECT_EQ(Caption(settings, kJulyAfternoon), "14:05:09") << "timeup " << timeup;
    }
}

TEST(CaptionRefusedPart, BothRefusedGiveNoCaption)
{
    SettingsValues settings;
    // The two halves fail separately: 30 February is refused by the date formatter and hour 24 by
    // the time formatter. A moment with one valid half would still give a caption.
    const SYSTEMTIME notADate = fixtures::Moment(2004, 2, 30, 24, 0, 0);
    EXPECT_EQ(Caption(settings, notADate), "");
}

TEST(CaptionLength, TwoFullPartsOnOneLineMakeTheLongestCaption)
{
    SettingsValues settings;
    // Digits are not element letters, so the picture is copied unchanged, and 49 characters are
    // the most a part may hold.
    settings.timelist[2] = std::string(49, '1');
    settings.timecount = 3;
    settings.timeformat = 2;
    settings.datelist[2] = std::string(49, '2');
    settings.datecount = 3;
    settings.dateformat = 2;
    settings.lines = 1;
    const std::string caption = Caption(settings, kJulyAfternoon);
    // 49 + 3 + 49 = 101 characters. The text is plain ASCII, so the size in bytes is the number of
    // characters too.
    EXPECT_EQ(caption.size(), kCaptionMaxChars);
    EXPECT_EQ(caption, std::string(49, '1') + "   " + std::string(49, '2'));
}

TEST(CaptionLocale, MonthNamesComeFromTheLocaleGiven)
{
    SettingsValues settings;
    settings.datelist[2] = "d MMMM yyyy";
    settings.datecount = 3;
    settings.dateformat = 2;
    settings.lines = 1;
    const SYSTEMTIME sampleMoment = fixtures::Moment(2002, 5, 7, 9, 3, 7);
    // The locale argument decides the names. The month stands beside a day number, so Russian
    // gives "мая" and not "май".
    EXPECT_EQ(Caption(settings, sampleMoment, QLocale(QLocale::Russian, QLocale::Russia)),
              "09:03:07   7 мая 2002");
    EXPECT_EQ(Caption(settings, sampleMoment, English()), "09:03:07   7 May 2002");
}

}  // namespace
