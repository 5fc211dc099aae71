// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/local_time_cache.h"

#include <cstdlib>

namespace {

// An unset TZ matches only an unset one; an empty TZ is a value of its own.
bool sameZone(const std::optional<std::string>& kept, const char* now)
{
    return kept ? now != nullptr && *kept == now : now == nullptr;
}

}  // namespace

ClockedTime LocalTimeCache::ConvertWith(const RecordedFields& fields, const RecordingClock& clock)
{
    const char* zone = std::getenv("TZ");
    if (m_last && m_last->fields == fields && m_last->clock == clock &&
        sameZone(m_last->zone, zone)) {
        return m_last->answer;
    }
    // The zone is kept as a copied string, since the text getenv points to may change with the
    // environment.
    Conversion conversion{fields, clock, std::nullopt, ClockTimeOf(fields, clock)};
    if (zone != nullptr) {
        conversion.zone = zone;
    }
    m_last = std::move(conversion);
    return m_last->answer;
}
