// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader/local_time_cache.h"

#include <cstdlib>

namespace {

bool sameZone(const std::optional<std::string>& kept, const char* now)
{
    return kept ? now != nullptr && *kept == now : now == nullptr;
}

}  // namespace

std::optional<SYSTEMTIME> LocalTimeCache::Convert(const RecordedFields& fields)
{
    const char* zone = std::getenv("TZ");
    if (m_last && m_last->fields == fields && sameZone(m_last->zone, zone)) {
        return m_last->local;
    }
    Conversion conversion{fields, std::nullopt, LocalTimeOf(fields)};
    if (zone != nullptr) {
        conversion.zone = zone;
    }
    m_last = std::move(conversion);
    return m_last->local;
}
