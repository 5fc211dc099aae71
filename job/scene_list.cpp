// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/scene_list.h"

#include <algorithm>

namespace {

// Days from 1970-01-01 to the date, in the proleptic Gregorian calendar
// (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day)
{
    // January and February count as months of the year before, so a leap day is the last day of
    // its year and shifts no later month.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Worked for 1 January 1970: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080;
    // 584388 + 135080 - 719468 is 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

int64_t CalendarSeconds(const SYSTEMTIME& when)
{
    const int64_t days = daysFromCivil(when.wYear, when.wMonth, when.wDay);
    return ((days * 24 + when.wHour) * 60 + when.wMinute) * 60 + when.wSecond;
}

void SceneList::Observe(uint32_t frame, const SYSTEMTIME& when)
{
    // m_lastFrame starts at 0, so without m_any a first call for frame 0 would be dropped.
    if (m_any && frame <= m_lastFrame) {
        return;
    }
    const int64_t seconds = CalendarSeconds(when);
    if (!m_any) {
        m_scenes.push_back({0, when, 0});
    } else {
        const int64_t jump = seconds - m_lastSeconds;
        // With a gap of 60, a jump of 60 stays in the scene, 61 begins one, and -1 begins one
        // stored as 1.
        if (m_gapSeconds > 0 && (jump > m_gapSeconds || jump < 0)) {
            m_scenes.push_back({frame, when, jump < 0 ? -jump : jump});
        }
    }
    m_any = true;
    m_lastFrame = frame;
    m_lastSeconds = seconds;
}

std::vector<Scene> ChapterScenes(const std::vector<Scene>& scenes, size_t limit)
{
    // Past this check limit is at least 1 and there are at least two scenes, so begin() + 1 and
    // limit - 1 are valid.
    if (scenes.size() <= limit || limit == 0) {
        return limit == 0 ? std::vector<Scene>{} : scenes;
    }
    std::vector<Scene> jumps(scenes.begin() + 1, scenes.end());
    // The largest jumps first; of equal ones the earlier.
    std::stable_sort(jumps.begin(), jumps.end(), [](const Scene& a, const Scene& b) {
        return a.jumpSeconds > b.jumpSeconds;
    });
    // One place is kept for the first scene: of five scenes with limit 3, the two largest jumps
    // stay.
    jumps.resize(limit - 1);
    std::sort(jumps.begin(), jumps.end(),
              [](const Scene& a, const Scene& b) { return a.frame < b.frame; });
    std::vector<Scene> kept{scenes.front()};
    kept.insert(kept.end(), jumps.begin(), jumps.end());
    return kept;
}
