// SPDX-License-Identifier: GPL-3.0-or-later
// orlecto-batch with the recording clock's options and the language of
// names, on real clips; the captions are read from the SubRip output.
#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QSettings>
#include <sstream>

#include "tests/batch/batch_run.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/temp_dir.h"

using fixtures::ClockReading;
using fixtures::DvScene;
using namespace batch_test;

namespace {

using Captions = std::vector<std::string>;

// The path is handed on by reference and the tests hold that reference across several runs, so it
// must outlive the recipe built here. Callers check it for being empty before they use it.
const std::string& ClipOf(std::vector<DvScene> scenes)
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = std::move(scenes);
    return fixtures::CachedDvClip(recipe);
}

// 25 frames at 23:59:59 on the last day of 2003, 25 at midnight of 2004.
const std::string& YearEndClip()
{
    return ClipOf({DvScene{50, ClockReading{2003, 12, 31, 23, 59, 59}}});
}

// The text of every cue of a SubRip file, its lines joined by line feeds.
Captions CuesOf(const std::string& srt)
{
    // Splits the file at its blank lines. lineOfCue counts the lines of the current block: the
    // first is the cue's number, the second its times, and those from the third on are text.
    Captions cues;
    std::istringstream in(srt);
    std::string line;
    std::string cue;
    int lineOfCue = 0;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CR LF ending in place; a blank line would then
        // not look empty and two cues would run together.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            // A block counts as a cue only when it had text, so several blank lines in a row add
            // nothing.
            if (lineOfCue > 2) {
                cues.push_back(cue);
            }
            cue.clear();
            lineOfCue = 0;
            continue;
        }
        if (++lineOfCue > 2) {
            // The line feed goes between lines only: "23:59:59" followed by "31.12.03" becomes
            // "23:59:59\n31.12.03", the form the expected captions are written in.
            cue += (cue.empty() ? "" : "\n") + line;
        }
    }
    // The last cue may end with the file instead of a blank line.
    if (lineOfCue > 2) {
        cues.push_back(cue);
    }
    return cues;
}

// What one run left behind, held in memory because the output folder is local to RunOn. The
// captions are parsed from srt, which is kept whole for comparing two runs and for failure
// messages.
struct ClockRun {
    BatchRun run;
    Captions captions;
    std::string srt;
    std::vector<std::string> events;
    std::string firstBitmap;
};

// options is taken by value: the format, clip and output path are appended to this copy, so a test
// can pass the same list to several runs.
ClockRun RunOn(const std::string& clip, QStringList options,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    fixtures::TempDir out;
    options << "--format" << "sst,srt" << Q(clip) << Q(out.file("trip.sst"));
    ClockRun result;
    result.run = RunBatch(options, {}, environment);
    result.srt = ReadAll(out.file("trip.srt"));
    result.events = EventLines(out.file("trip.sst"));
    result.firstBitmap = ReadAll(out.file("trip.0001.bmp"));
    result.captions = CuesOf(result.srt);
    return result;
}

// Copies the test's own environment and replaces TZ in the copy, so the zone holds for the run
// that is given it and the test process keeps its own.
QProcessEnvironment InZone(const char* tz)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TZ"), QString::fromLatin1(tz));
    return environment;
}

}  // namespace

// Shifts across midnight, a month's and a year's end and onto a leap day,
// forward and back; by the day, the runs follow the shifted clock.
TEST(BatchClock, ShiftsCarryTheCaptionsThroughTheCalendar)
{
    const std::string& clip = YearEndClip();
    ASSERT_FALSE(clip.empty());
    // This is the test helper, not the class of settings/settings_file.h: it takes no arguments
    // and tells its file through path(). It stays in scope for the runs below, which read the
    // values stored at that path.
    SettingsFile settings;
    struct Row {
        const char* name;
        QStringList options;
        Captions captions;
    };
    // Unshifted, the clip's two clock seconds give two captions. Sixty days on from 31 December
    // are 31 to the end of January and 29 more to 29 February 2004. By the day the time shows as
    // 00:00:00, and one second forward puts all 50 frames on 1 January, so a single caption is
    // left.
    const Row rows[] = {
        {"no shift", {}, {"23:59:59\n31.12.03", "00:00:00\n01.01.04"}},
        {"one second on, into the new year", {"--clock-shift", "+00:00:01"},
         {"00:00:00\n01.01.04", "00:00:01\n01.01.04"}},
        {"one second back", {"--clock-shift", "-00:00:01"},
         {"23:59:58\n31.12.03", "23:59:59\n31.12.03"}},
        {"a day back", {"--clock-shift", "-1d00:00"}, {"23:59:59\n30.12.03", "00:00:00\n31.12.03"}},
        {"to the end of January", {"--clock-shift", "31d00:00"},
         {"23:59:59\n31.01.04", "00:00:00\n01.02.04"}},
        {"onto the leap day", {"--clock-shift", "+60d00:00:00"},
         {"23:59:59\n29.02.04", "00:00:00\n01.03.04"}},
        {"by the day, unshifted", {"--step", "day"}, {"00:00:00\n31.12.03", "00:00:00\n01.01.04"}},
        {"by the day, one second on", {"--step", "day", "--clock-shift", "00:00:01"},
         {"00:00:00\n01.01.04"}},
    };
    for (const Row& row : rows) {
        const ClockRun result = RunOn(clip, row.options);
        EXPECT_EQ(result.run.exitCode, 0) << row.name << "\n" << result.run.err;
        // The whole list is compared, so a caption too many fails as surely as a wrong one.
        EXPECT_EQ(result.captions, row.captions) << row.name << "\n" << result.srt;
    }
}

// --clock-set works out the shift from the first dated frame: the outputs
// are those of the shift it prints.
TEST(BatchClock, ClockSetGivesTheOutputsOfTheShiftItWorksOut)
{
    const std::string& clip = YearEndClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    struct Row {
        const char* set;
        const char* shift;
        const char* printed;
    };
    // The shift is the time set less the first frame's 2003-12-31 23:59:59. For 2003-12-30
    // 22:00:00 one day back gives 23:59:59 on the 30th, and 01:59:59 more gives 22:00:00. No
    // difference at all is still printed, with a plus sign.
    const Row rows[] = {
        {"2004-02-29 23:59:59", "+60d00:00", "clock shift: +60 days 00:00:00\n"},
        {"2003-12-30 22:00:00", "-1d01:59:59", "clock shift: -1 day 01:59:59\n"},
        {"2003-12-31 23:59:59", "00:00", "clock shift: +00:00:00\n"},
    };
    for (const Row& row : rows) {
        // The printed shift has to be the same whether the camera's fields are read in the
        // machine's zone or as recorded.
        for (const bool asRecorded : {false, true}) {
            QStringList set{"--clock-set", row.set};
            QStringList shift{"--clock-shift", row.shift};
            if (asRecorded) {
                set << "--as-recorded";
                shift << "--as-recorded";
            }
            const ClockRun bySet = RunOn(clip, set);
            const ClockRun byShift = RunOn(clip, shift);
            EXPECT_EQ(bySet.run.exitCode, 0) << row.set << "\n" << bySet.run.err;
            // rfind with position 0 can match only at the start, so the shift must be the first
            // thing printed.
            EXPECT_EQ(bySet.run.out.rfind(row.printed, 0), 0u) << bySet.run.out;
            EXPECT_EQ(bySet.srt, byShift.srt) << row.set;
            EXPECT_EQ(bySet.events, byShift.events) << row.set;
            EXPECT_EQ(bySet.firstBitmap, byShift.firstBitmap) << row.set;
            // Two runs that both wrote nothing would pass the comparisons above; this one catches
            // them.
            EXPECT_FALSE(bySet.srt.empty()) << row.set;
        }
    }
}

// The shifts that bring the first frames to the last instant a signed
// 32-bit count of seconds holds, and the last frames to the first: the
// other 25 frames of the clip fall outside and are counted.
TEST(BatchClock, FramesShiftedOutOfRangeAreCounted)
{
    const std::string& clip = YearEndClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    struct Row {
        const char* name;
        QStringList options;
        Captions captions;
    };
    // From 1970 to 2004 there are 12418 days. With 12437 more and 03:14:07 the first 25 frames
    // reach 24855 days and 11647 seconds, which is 2147483647, the largest signed 32-bit value;
    // the next second is beyond it. Going back 12418 days puts midnight of 2004 at zero and the 25
    // frames before it at -1.
    const Row rows[] = {
        {"to 2038", {"--clock-shift", "12437d03:14:08"}, {"03:14:07\n19.01.38"}},
        {"to 1970, as recorded", {"--clock-shift", "-12418d00:00", "--as-recorded"},
         {"00:00:00\n01.01.70"}},
    };
    for (const Row& row : rows) {
        const ClockRun result = RunOn(clip, row.options);
        EXPECT_EQ(result.run.exitCode, 0) << row.name << "\n" << result.run.err;
        EXPECT_NE(
            result.run.out.find("; 25 frames shifted outside 1970 to 2038 have no recording time"),
            std::string::npos)
            << row.name << "\n" << result.run.out;
        EXPECT_EQ(result.captions, row.captions) << row.name << "\n" << result.srt;
    }
}

// The night summer time begins: 02:00 does not exist in the zone. Read in
// the machine's zone the camera's 02:00 shows as 03:00 where the zone skips
// it and as 02:00 where it does not; as recorded it is 02:00 everywhere.
TEST(BatchClock, SummerTimeNightInTwoZones)
{
    // At 25 frames a second, 75 frames cover 01:59:58, 01:59:59 and 02:00:00. By the minute that
    // makes two captions, the second starting at the hour in question.
    const std::string& berlinNight = ClipOf({DvScene{75, ClockReading{2003, 3, 30, 1, 59, 58}}});
    const std::string& newYorkNight = ClipOf({DvScene{75, ClockReading{2007, 3, 11, 1, 59, 58}}});
    ASSERT_FALSE(berlinNight.empty());
    ASSERT_FALSE(newYorkNight.empty());
    SettingsFile settings;
    struct Row {
        const char* name;
        const std::string& clip;
        const char* tz;
        Captions machine;
    };
    // Berlin changed its clocks on 30 March 2003, New York on 11 March 2007. On each of these
    // nights the other zone did not change, so the same clip shows 03:00 in one zone and 02:00 in
    // the other.
    const Row rows[] = {
        {"Berlin's night in Berlin", berlinNight, "Europe/Berlin", {"01:59:00\n30.03.03", "03:00:00\n30.03.03"}},
        {"Berlin's night in New York", berlinNight, "America/New_York",
         {"01:59:00\n30.03.03", "02:00:00\n30.03.03"}},
        {"New York's night in New York", newYorkNight, "America/New_York",
         {"01:59:00\n11.03.07", "03:00:00\n11.03.07"}},
        {"New York's night in Berlin", newYorkNight, "Europe/Berlin",
         {"01:59:00\n11.03.07", "02:00:00\n11.03.07"}},
    };
    for (const Row& row : rows) {
        const ClockRun machine = RunOn(row.clip, {"--step", "minute"}, InZone(row.tz));
        EXPECT_EQ(machine.run.exitCode, 0) << row.name << "\n" << machine.run.err;
        EXPECT_EQ(machine.captions, row.machine) << row.name;
        // Holds the output of the first zone, against which the other zones' outputs are compared.
        std::string asRecordedSrt;
        for (const char* tz : {"UTC", "Europe/Berlin", "America/New_York"}) {
            const ClockRun recorded =
                RunOn(row.clip, {"--step", "minute", "--as-recorded"}, InZone(tz));
            EXPECT_EQ(recorded.captions.size(), 2u) << row.name << " in " << tz;
            // The first eight characters are the time; the date follows on the caption's second
            // line.
            EXPECT_EQ(recorded.captions.back().substr(0, 8), "02:00:00") << row.name << " in " << tz;
            if (asRecordedSrt.empty()) {
                asRecordedSrt = recorded.srt;
            }
            EXPECT_EQ(recorded.srt, asRecordedSrt) << row.name << " in " << tz;
        }
    }
}

// Dropouts of 1, 5 and 251 frames: a hold of 5 keeps the first two runs'
// caption to the next scene; the long one still parts them.
TEST(BatchClock, HoldFramesOverRealDropouts)
{
    SettingsFile settings;
    // One frame, exactly the hold of 5, and one more than the 250 frames that the setting allows
    // at most.
    for (const uint32_t dropout : {1u, 5u, 251u}) {
        // 30 frames from 14:45:30, the dropout (a clock reading 2069, which
        // lies beyond 2038), then the same recording goes on.
        const ClockReading start{2003, 8, 15, 14, 45, 30};
        const std::string& clip = ClipOf({DvScene{30, start},
                                          DvScene{dropout, ClockReading{2069, 5, 5, 10, 0, 0}},
                                          DvScene{20, ClockReading{2003, 8, 15, 14, 50, 0}}});
        ASSERT_FALSE(clip.empty()) << dropout;
        fixtures::TempDir out;
        // Only the sst events are examined below; the other formats take part through the exit
        // code.
        const BatchRun run = RunBatch({"--hold-frames", "5", "--format", "sst,srt,vtt,spumux",
                                       Q(clip), Q(out.file("trip.sst"))});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The second caption starts at frame 25, when the clock turns to 14:45:31, and its own
        // frames end at frame 30, which is 00:00:01:05. Held over a dropout of 1 it lasts to frame
        // 31, or 01:06, and over 5 to frame 35, or 01:10. A dropout of 251 exceeds the hold, so
        // the end stays at 01:05.
        const std::string end = dropout <= 5 ? "00:00:01:" + std::string(dropout == 1 ? "06" : "10")
                                             : "00:00:01:05";
        const std::vector<std::string> events = EventLines(out.file("trip.sst"));
        // One event each for 14:45:30, 14:45:31 and 14:50:00; the last 20 frames stay within one
        // second, and the dropout gets no event of its own.
        ASSERT_EQ(events.size(), 3u) << dropout;
        EXPECT_EQ(events[1], "2\t00:00:01:00\t" + end + "\ttrip.0002.bmp") << dropout;
    }
}

TEST(BatchClock, LanguageOfNames)
{
    const std::string& clip = ClipOf({DvScene{30, ClockReading{2003, 8, 15, 14, 45, 30}}});
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    {
        // The block ends before the first run because QSettings writes its changes out at the
        // latest when it is destroyed.
        QSettings file(Q(settings.path()), QSettings::IniFormat);
        // df02 is the date picture in slot 2, and dateformat 2 selects it. With timeformat 0 no
        // time is shown, so the caption is the date line alone.
        file.setValue("df02", "dddd d MMMM");
        file.setValue("dateformat", 2);
        file.setValue("timeformat", 0);
        file.setValue("locale", "de_DE");
    }
    struct Row {
        QStringList options;
        const char* caption;
    };
    // The first row takes the stored de_DE; the others show that the option goes before the stored
    // value.
    const Row rows[] = {
        {{}, "Freitag 15 August"},
        {{"--locale", "ru_RU"}, "пятница 15 августа"},
        {{"--locale", "C"}, "Friday 15 August"},
    };
    for (const Row& row : rows) {
        const ClockRun result = RunOn(clip, row.options);
        EXPECT_EQ(result.run.exitCode, 0) << result.run.err;
        // The 30 frames span two clock seconds, so there are two cues although their text is the
        // same.
        EXPECT_EQ(result.captions, (Captions{row.caption, row.caption})) << result.srt;
    }
    // On the command line an unknown locale ends the run with 2; the same name in the settings
    // file only gives way to its default, as StoredValuesThatCannotBeUsedAreNamed checks.
    const ClockRun unknown = RunOn(clip, {"--locale", "xx_YY"});
    EXPECT_EQ(unknown.run.exitCode, 2);
    EXPECT_EQ(unknown.run.err.rfind("orlecto-batch: unknown locale 'xx_YY'", 0), 0u)
        << unknown.run.err;
}

TEST(BatchClock, ClockSetNeedsADatedFrame)
{
    // The year 2069 lies beyond 2038, so none of the ten frames has a recording time from which a
    // shift could be worked out.
    const std::string& clip = ClipOf({DvScene{10, ClockReading{2069, 5, 5, 10, 0, 0}}});
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    const ClockRun result = RunOn(clip, {"--clock-set", "2003-08-15 14:45:30"});
    // The arguments are well formed and it is the clip that does not fit, hence 1 and not the 2 of
    // an unknown locale.
    EXPECT_EQ(result.run.exitCode, 1);
    EXPECT_NE(result.run.err.find("carries a recording date to set the clock from"),
              std::string::npos)
        << result.run.err;
}

TEST(BatchClock, HelpNamesEveryClockOption)
{
    const BatchRun help = RunBatch({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The placeholders are part of the search, so the help must also show which options take a
    // value and which, like --as-recorded, do not.
    for (const char* named : {"--clock-shift <SHIFT>", "--clock-set <TIME>", "--as-recorded",
                              "--hold-frames <N>", "--locale <NAME>"}) {
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    }
}

// Stored values out of their range take their defaults, and the command
// names each one, as it names the others.
TEST(BatchClock, StoredValuesThatCannotBeUsedAreNamed)
{
    const std::string& clip = YearEndClip();
    ASSERT_FALSE(clip.empty());
    SettingsFile settings;
    {
        QSettings file(Q(settings.path()), QSettings::IniFormat);
        // clockzone knows 0 and 1, and holdframes goes up to 250, so both values lie just past
        // their range. The shift of 60 seconds is a usable value among them.
        file.setValue("clockzone", 2);
        file.setValue("holdframes", 251);
        file.setValue("locale", "xx_YY");
        file.setValue("clockshift", 60);
    }
    const ClockRun result = RunOn(clip, {});
    EXPECT_EQ(result.run.exitCode, 0) << result.run.err;
    for (const char* name : {"clockzone", "holdframes", "locale"}) {
        EXPECT_NE(result.run.err.find(std::string("holds a value \"") + name +
                                      "\" that cannot be used; its default is taken"),
                  std::string::npos)
            << name << "\n" << result.run.err;
    }
    // Sixty seconds on, 23:59:59 becomes 00:00:59 of the new year and midnight becomes 00:01:00:
    // the unusable values do not take the good one down with them.
    EXPECT_EQ(result.captions, (Captions{"00:00:59\n01.01.04", "00:01:00\n01.01.04"}))
        << "the stored shift is used";
}

// Every container's reader reads the clock the same way: the raw DV stream
// of the clip gives the captions its AVI gives.
TEST(BatchClock, RawDvFollowsTheClockAsTheAviDoes)
{
    // The recipe is built here instead of through ClipOf because both files must come from the
    // same one.
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {DvScene{50, ClockReading{2003, 12, 31, 23, 59, 59}}};
    const std::string& avi = fixtures::CachedDvClip(recipe);
    const std::string& raw = fixtures::CachedRawDv(recipe);
    ASSERT_FALSE(avi.empty());
    ASSERT_FALSE(raw.empty());
    SettingsFile settings;
    const QStringList options{"--clock-shift", "+60d00:00", "--as-recorded", "--hold-frames", "3"};
    const ClockRun fromAvi = RunOn(avi, options);
    const ClockRun fromRaw = RunOn(raw, options);
    EXPECT_EQ(fromRaw.run.exitCode, 0) << fromRaw.run.err;
    // Checked against fixed captions as well as against the AVI's output, since two readers that
    // were wrong in the same way would still agree with each other.
    EXPECT_EQ(fromRaw.captions, (Captions{"23:59:59\n29.02.04", "00:00:00\n01.03.04"}));
    EXPECT_EQ(fromRaw.srt, fromAvi.srt);
}
