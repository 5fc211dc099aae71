// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' language of names ("locale") in captions.
#include "render/caption_text.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/clock_choices.h"
#include "tests/fixtures/moment.h"

namespace {

// Friday 15 August 2003, 14:45:30.
const SYSTEMTIME kAugust = fixtures::Moment(2003, 8, 15, 14, 45, 30);

}  // namespace

TEST(CaptionLanguage, NamesComeFromTheChosenLocale)
{
    struct Row {
        const char* locale;
        const char* caption;
    };
    // The long month name follows a day number, so Russian uses the form "августа" instead of
    // "август". The quoted parts of the picture, spaces and brackets included, are copied in every
    // language.
    const Row rows[] = {
        {"ru_RU", "2:45 PM\nпятница, 15 августа 2003 н. э. (авг.)"},
        {"de_DE", "2:45 PM\nFreitag, 15 August 2003 n. Chr. (Aug.)"},
        {"C", "2:45 PM\nFriday, 15 August 2003 AD (Aug)"},
    };
    for (const Row& row : rows) {
        SettingsValues settings;
        settings.locale = row.locale;
        settings.timelist[2] = "h':'mm tt";
        settings.datelist[2] = "dddd', 'd MMMM yyyy gg' ('MMM')'";
        // A count of 3 makes slot 2 the last valid index. With a smaller count the index would be
        // lowered and the pictures set above would not be used.
        settings.timecount = settings.datecount = 3;
        settings.timeformat = settings.dateformat = 2;
        std::string caption;
        FormatCaption(settings, kAugust, caption);
        EXPECT_EQ(caption, row.caption) << row.locale;
    }
}

TEST(CaptionLanguage, EmptyOrUnknownNamesAreTheUsersOwn)
{
    SettingsValues settings;
    settings.datelist[2] = "dddd MMMM";
    settings.datecount = 3;
    settings.dateformat = 2;
    settings.timeformat = 0;
    std::string own;
    // The expected text is made at run time from the system locale, because it differs between
    // machines. The calls below pass no locale and so depend on settings.locale.
    FormatCaption(settings, kAugust, own, QLocale::system());
    for (const char* name : {"", "xx_YY"}) {
        settings.locale = name;
        std::string caption;
        FormatCaption(settings, kAugust, caption);
        EXPECT_EQ(caption, own) << '"' << name << '"';
    }
}

TEST(CaptionLanguage, KnownLocaleNames)
{
    // The empty name counts as known, as do a language without a country and a name with a codeset
    // suffix.
    for (const char* name : {"", "C", "ru_RU", "de_DE", "de", "ru_RU.UTF-8", "en_US"}) {
        EXPECT_TRUE(IsKnownLocaleName(name)) << name;
    }
    for (const char* name : {"xx_YY", "klingon", "12", "_"}) {
        EXPECT_FALSE(IsKnownLocaleName(name)) << name;
    }
}
