// SPDX-License-Identifier: GPL-3.0-or-later
// A date or time picture applied to an arbitrary moment in one of several
// locales, then the same pictures as list slots through the caption text.
//
// Input: a mode byte (bit 0 date or time, bits 1-3 the locale, bit 4 moment
// fields taken near their ranges or raw), the eight 16-bit moment fields, a
// caption look (orders, lines, indices, counts), then the picture up to a NUL
// and the second picture from the rest.

#include <QLocale>
#include <array>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/utf8_text.h"
#include "render/caption_text.h"
#include "render/date_time_picture.h"

namespace {

const std::array<QLocale, 8>& Locales()
{
    static const std::array<QLocale, 8> locales{
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::Russian, QLocale::Russia),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Japanese, QLocale::Japan),
        QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Finnish, QLocale::Finland),
        QLocale(QLocale::Thai, QLocale::Thailand),
    };
    return locales;
}

// Raw fields reach every corner (month 0, hour 65535); fields near their
// ranges reach the paths behind a valid date, which raw bytes rarely give.
SYSTEMTIME ReadMoment(FuzzInput& input, bool nearRanges)
{
    SYSTEMTIME when;
    if (!nearRanges) {
        for (uint16_t* field : {&when.wYear, &when.wMonth, &when.wDayOfWeek, &when.wDay,
                                &when.wHour, &when.wMinute, &when.wSecond, &when.wMilliseconds}) {
            *field = input.Le16();
        }
        return when;
    }
    when.wYear = uint16_t(input.InRange(1590, 30840));
    when.wMonth = uint16_t(input.InRange(0, 13));
    when.wDayOfWeek = uint16_t(input.InRange(0, 7));
    when.wDay = uint16_t(input.InRange(0, 32));
    when.wHour = uint16_t(input.InRange(0, 25));
    when.wMinute = uint16_t(input.InRange(0, 61));
    when.wSecond = uint16_t(input.InRange(0, 61));
    when.wMilliseconds = uint16_t(input.InRange(0, 1000));
    return when;
}

// What every formatter answer must satisfy, whatever the picture.
void CheckAnswer(int answer, const std::string& out)
{
    if (answer == 0) {
        FuzzCheck(out.empty(), "a refused picture leaves the text empty");
        return;
    }
    const auto codePoints = Utf8CodePoints(out);
    FuzzCheck(codePoints.has_value(), "formatted text is UTF-8");
    FuzzCheck(*codePoints + 1 == size_t(answer), "answer counts the code points and the NUL");
    FuzzCheck(answer <= kFormattedMaxChars, "formatted text fits the 50-character buffer");
}

void CheckCaption(SettingsValues& settings, const SYSTEMTIME& when, const QLocale& locale)
{
    std::string caption;
    FormatCaption(settings, when, caption, locale);
    const auto codePoints = Utf8CodePoints(caption);
    FuzzCheck(codePoints.has_value(), "caption is UTF-8");
    FuzzCheck(*codePoints <= kCaptionMaxChars, "caption fits 101 characters");
    FuzzCheck(settings.timeformat < kPictureSlots && settings.dateformat < kPictureSlots,
              "clamped indices name a slot");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Locales();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const uint8_t mode = input.Byte();
    const QLocale& locale = Locales()[(mode >> 1) & 7];
    const SYSTEMTIME when = ReadMoment(input, (mode & 0x10) != 0);

    SettingsValues settings;
    settings.timeup = input.Flag();
    settings.lines = input.InRange(0, 2);
    settings.timeformat = input.Le32();
    settings.dateformat = input.Le32();
    settings.timecount = uint32_t(input.InRange(0, 9));
    settings.datecount = uint32_t(input.InRange(0, 9));

    const std::string picture = input.Text(256);
    const std::string other = input.Text(256);
    std::string out;
    const int answer = (mode & 1) != 0 ? FormatTimePicture(when, picture, out, locale)
                                       : FormatDatePicture(when, picture, out, locale);
    CheckAnswer(answer, out);

    for (size_t slot = 2; slot < kPictureSlots; ++slot) {
        settings.timelist[slot] = slot % 2 == 0 ? picture : other;
        settings.datelist[slot] = slot % 2 == 0 ? other : picture;
    }
    CheckCaption(settings, when, locale);
    return 0;
}
