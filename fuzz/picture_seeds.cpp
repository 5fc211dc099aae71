// SPDX-License-Identifier: GPL-3.0-or-later
// Seeds of the picture target: the built-in pictures, every element, quoting
// corners and texts near the 49-character limit, on the sample moment, on the
// first and last dates the formatters take, and on moments they refuse.

#include <string>
#include <string_view>

#include "fuzz/fuzz_output.h"
#include "fuzz/seed_folder.h"
#include "platform/system_time.h"

namespace {

constexpr uint8_t kTime = 1;

struct Moment {
    const char* name;
    SYSTEMTIME when;
};

const Moment kMoments[] = {
    {"sample", {2002, 5, 6, 7, 9, 3, 7, 0}},
    {"first-day", {1601, 1, 1, 1, 0, 0, 0, 0}},
    {"last-day", {30827, 12, 0, 31, 23, 59, 59, 999}},
    {"leap-day", {2000, 2, 2, 29, 12, 0, 0, 0}},
    {"no-leap-day", {1900, 2, 3, 29, 0, 0, 0, 0}},
    {"month-13", {2004, 13, 0, 1, 24, 60, 60, 0}},
};

struct Picture {
    const char* name;
    const char* text;
    bool time;
};

const Picture kPictures[] = {
    {"builtin-time", "HH':'mm':'ss", true},
    {"builtin-date", "dd.MM.yy", false},
    {"twelve-hour", "h:mm:ss tt", true},
    {"marker-short", "hh t", true},
    {"long-date", "dddd, d MMMM yyyy gg", false},
    {"month-name-alone", "MMMM yyyy", false},
    {"month-after-day", "MMM d", false},
    {"runs-too-long", "ddddd MMMMM yyyyy ggg", false},
    {"quotes", "'It''s' HH'h'", true},
    {"open-quote", "yy 'open", false},
    {"lone-quotes", "'''' '' d", false},
    {"near-limit", "dddd dddd dddd MMMM", false},
    {"cyrillic-literal", "\xd0\x94\xd0\xb0\xd1\x82\xd0\xb0: dd.MM", false},
    {"invalid-utf8", "HH\xff:mm", true},
};

std::vector<uint8_t> Seed(uint8_t mode, const SYSTEMTIME& when, const Picture& picture)
{
    FuzzOutput out;
    out.Byte(mode);
    for (const uint16_t field : {when.wYear, when.wMonth, when.wDayOfWeek, when.wDay, when.wHour,
                                 when.wMinute, when.wSecond, when.wMilliseconds}) {
        out.Le16(field);
    }
    // Caption look: time first, two lines, both second slots, full lists.
    out.Flag(true).InRange(0, 2).Le32(2).Le32(2).InRange(0, 7).InRange(0, 7);
    out.Text(picture.text).Text(picture.time ? "dd.MM.yy" : "HH':'mm':'ss");
    return out.Data();
}

}  // namespace

bool MakePictureSeeds(SeedFolder& seeds)
{
    uint8_t locale = 0;  // each picture in another of the entry's eight locales
    for (const Picture& picture : kPictures) {
        locale = uint8_t((locale + 1) % 8);
        for (const Moment& moment : kMoments) {
            const uint8_t mode = uint8_t((picture.time ? kTime : 0) | locale << 1);
            seeds.Store(std::string(picture.name) + "-" + moment.name,
                        Seed(mode, moment.when, picture));
        }
    }
    return seeds.ok();
}
