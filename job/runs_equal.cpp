// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/runs_equal.h"

// Compares two recording times field by field from the day down to the step, and cuts a time to
// that step for the caption.
bool RunsEqual(const SYSTEMTIME& first, const SYSTEMTIME& current, int32_t step)
{
    if (step != kStepSecond && step != kStepMinute && step != kStepDay) {
        return true;
    }
    const bool sameDay = first.wYear == current.wYear && first.wMonth == current.wMonth &&
                         first.wDay == current.wDay;
    if (step == kStepDay) {
        return sameDay;
    }
    // Includes the day, so 10:15 on two different dates does not match.
    const bool sameMinute =
        sameDay && first.wHour == current.wHour && first.wMinute == current.wMinute;
    if (step == kStepMinute) {
        return sameMinute;
    }
    return sameMinute && first.wSecond == current.wSecond;
}

void ClearBelowStep(SYSTEMTIME& when, int32_t step)
{
    if (step == kStepMinute) {
        when.wSecond = 0;
    } else if (step == kStepDay) {
        // 14:35:20 becomes 00:00:00, and the date stays.
        when.wHour = 0;
        when.wMinute = 0;
        when.wSecond = 0;
    }
}
