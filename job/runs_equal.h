// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "platform/system_time.h"
#include "settings/choices.h"

// The step is the stored value of Step (settings/choices.h).
inline constexpr int32_t kStepSecond = Stored(Step::Second);
inline constexpr int32_t kStepMinute = Stored(Step::Minute);
inline constexpr int32_t kStepDay = Stored(Step::Day);

// Whether two recording times fall into the same run at the step: equal date
// and time down to the second, the minute or the day. Any other step value
// compares nothing, so every pair is equal. Day of week and milliseconds never
// take part.
bool RunsEqual(const SYSTEMTIME& first, const SYSTEMTIME& current, int32_t step);

// Zeroes the fields below the step, so that a minute run's caption shows 00
// seconds and a day run's caption shows midnight. Other steps change nothing.
void ClearBelowStep(SYSTEMTIME& when, int32_t step);
