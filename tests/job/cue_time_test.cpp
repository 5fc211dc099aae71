// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/cue_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr ExactFrameRate kPal{25, 1};
constexpr ExactFrameRate kNtsc{30000, 1001};

// Whether units / unitsPerSecond lies after the start of frame - 1 and not
// after the start of frame, compared exactly in integers.
bool OnItsFrame(int64_t units, int64_t unitsPerSecond, uint32_t frame, ExactFrameRate rate)
{
    const int64_t scaled = units * rate.frames;  // units x frames, against frame x seconds x units
    const int64_t frameStart = int64_t{frame} * rate.seconds * unitsPerSecond;
    const int64_t before = (int64_t{frame} - 1) * rate.seconds * unitsPerSecond;
    return scaled <= frameStart && (frame == 0 || scaled > before);
}

}  // namespace

TEST(CueTime, ExactRatesBehindTheStoredRate)
{
    struct Row {
        const char* name;
        double rate;
        int64_t frames, seconds;
    };
    const Row rows[] = {
        {"PAL", 25, 25, 1},
        {"NTSC as 30000/1001", 30000.0 / 1001.0, 30000, 1001},
        {"NTSC stored as 2997/100", 29.97, 30000, 1001},
        {"film slowed", 24000.0 / 1001.0, 24000, 1001},
        {"film slowed, rounded", 23.976, 24000, 1001},
        {"NTSC fields", 59.94, 60000, 1001},
        {"whole 30", 30, 30, 1},
        {"whole 50", 50, 50, 1},
        {"other rate to a thousandth", 12.5, 12500, 1000},
        {"zero", 0, 0, 1},
        {"negative", -25, 0, 1},
        {"not a number", std::nan(""), 0, 1},
        {"infinite", std::numeric_limits<double>::infinity(), 0, 1},
    };
    for (const Row& row : rows) {
        const ExactFrameRate rate = ExactRateOf(row.rate);
        EXPECT_EQ(rate.frames, row.frames) << row.name;
        EXPECT_EQ(rate.seconds, row.seconds) << row.name;
    }
}

TEST(CueTime, FrameStartsRoundDown)
{
    struct Row {
        const char* name;
        uint32_t frame;
        ExactFrameRate rate;
        int64_t unitsPerSecond;
        int64_t units;
    };
    const Row rows[] = {
        {"first frame", 0, kNtsc, 1000, 0},
        {"PAL odd frame", 101, kPal, 1000, 4040},
        {"PAL past an hour", 25 * 3725 + 3, kPal, 100, 372512},
        // 1001 ms exactly, where 30 / 29.97002997 in doubles lies below it.
        {"NTSC second 1", 30, kNtsc, 1000, 1001},
        // 967.63 ms: rounded to the nearest, 968 would lie after the frame.
        {"NTSC frame 29", 29, kNtsc, 1000, 967},
        // 5.005 s: rounded to the nearest, 5.01 would show frame 151.
        {"NTSC frame 150", 150, kNtsc, 100, 500},
        {"NTSC last frame a clip can hold", std::numeric_limits<uint32_t>::max(), kNtsc, 1000,
         143308742076},
        {"no rate", 100, ExactFrameRate{0, 1}, 1000, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FrameStartUnits(row.frame, row.rate, row.unitsPerSecond), row.units) << row.name;
    }
}

// Every time of four hours of tape lies after the start of the frame before
// and not after the start of its own frame, in both units and systems.
TEST(CueTime, EveryFrameStartLiesOnItsFrame)
{
    for (const ExactFrameRate rate : {kPal, kNtsc}) {
        for (const int64_t unitsPerSecond : {kMillisecondsPerSecond, kHundredthsPerSecond}) {
            for (uint32_t frame = 0; frame < 4 * 3600 * 30; ++frame) {
                const int64_t units = FrameStartUnits(frame, rate, unitsPerSecond);
                ASSERT_TRUE(OnItsFrame(units, unitsPerSecond, frame, rate))
                    << rate.frames << "/" << rate.seconds << " at " << unitsPerSecond
                    << " units: frame " << frame << " at " << units;
            }
        }
    }
}

TEST(CueTime, RunTimesForEachList)
{
    struct Row {
        const char* name;
        ExactFrameRate rate;
        uint32_t first, end;
        CueTimes player, spumux;
    };
    const Row rows[] = {
        {"PAL second", kPal, 25, 50, {1000, 2000}, {100, 199}},
        {"PAL one frame", kPal, 7, 8, {280, 320}, {28, 31}},
        {"NTSC second", kNtsc, 30, 60, {1001, 2002}, {100, 199}},
        {"NTSC ending at 5.005 s", kNtsc, 120, 150, {4004, 5005}, {400, 499}},
        {"NTSC one frame", kNtsc, 1, 2, {33, 66}, {3, 5}},
        {"no rate", ExactFrameRate{0, 1}, 1, 2, {0, 0}, {0, 0}},
    };
    for (const Row& row : rows) {
        const CueTimes player = PlayerCueTimes(row.first, row.end, row.rate);
        EXPECT_EQ(player.start, row.player.start) << row.name;
        EXPECT_EQ(player.end, row.player.end) << row.name;
        const CueTimes spumux = SpumuxCueTimes(row.first, row.end, row.rate);
        EXPECT_EQ(spumux.start, row.spumux.start) << row.name;
        EXPECT_EQ(spumux.end, row.spumux.end) << row.name;
    }
}

// spumux moves each end by up to half of 1024/90000 s either way. Wherever
// that lands, the caption is still up when the run's last frame starts and
// gone when the frame after it starts, for runs of one frame to a minute.
TEST(CueTime, SpumuxEndsSurviveItsRoundingOfTheLength)
{
    constexpr int64_t kTicksPerHundredth = 900;  // of the 90 kHz clock
    constexpr int64_t kHalfDelayUnit = 512;
    for (const ExactFrameRate rate : {kPal, kNtsc}) {
        for (uint32_t first = 0; first < 3000; first += 7) {
            for (const uint32_t length : {1u, 2u, 3u, 25u, 30u, 31u, 1799u}) {
                const uint32_t end = first + length;
                const CueTimes times = SpumuxCueTimes(first, end, rate);
                const int64_t stopLatest = times.end * kTicksPerHundredth + kHalfDelayUnit;
                const int64_t stopEarliest = times.end * kTicksPerHundredth - kHalfDelayUnit;
                // A tick count t lies before frame n's start when
                // t x frames < n x seconds x 90000.
                EXPECT_LT(stopLatest * rate.frames, int64_t{end} * rate.seconds * 90000)
                    << first << "+" << length;
                EXPECT_GT(stopEarliest * rate.frames, int64_t{end - 1} * rate.seconds * 90000)
                    << first << "+" << length;
            }
        }
    }
}
