// SPDX-License-Identifier: GPL-3.0-or-later
#include "job/list_file.h"

#include <filesystem>
#include <system_error>

bool ListFile::Create(const std::string& path, std::string tail)
{
    m_path = path;
    m_tail = std::move(tail);
    m_entriesEnd = 0;
    m_lastEntryStart = 0;
    m_size = 0;
    m_written = false;
    return m_file.Create(path);
}

bool ListFile::Append(std::string_view text)
{
    const std::string entry = std::string(text) + m_tail;
    if (entry.size() > UINT32_MAX || !m_file.Truncate(m_entriesEnd)) {
        return false;
    }
    // A write that fails part way is cut back to where it began (BinaryFile),
    // which is where the tail stood: the tail fitted there before, so it
    // fits again.
    if (!m_file.Write(entry.data(), static_cast<uint32_t>(entry.size()))) {
        if (m_written) {
            putTailBack();
        }
        m_size = m_file.Size();
        return false;
    }
    m_lastEntryStart = m_entriesEnd;
    m_entriesEnd += text.size();
    m_size = m_file.Size();
    m_written = true;
    return true;
}

void ListFile::putTailBack()
{
    m_file.Write(m_tail.data(), static_cast<uint32_t>(m_tail.size()));
}

// The entry and its tail stood where the tail now goes, so the tail fits.
void ListFile::Withdraw()
{
    if (m_entriesEnd == m_lastEntryStart || !m_file.Truncate(m_lastEntryStart)) {
        return;
    }
    m_entriesEnd = m_lastEntryStart;
    putTailBack();
    m_size = m_file.Size();
}

bool ListFile::InPlace() const
{
    return m_file.StillNamedBy(m_path) && m_file.Size() == m_size;
}

void ListFile::Close()
{
    if (!m_file.IsOpen()) {
        return;
    }
    m_file.Close();
    std::error_code error;
    if (!m_written && std::filesystem::is_regular_file(m_path, error)) {
        std::filesystem::remove(m_path, error);
    }
}
