// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/binary_file.h"

// A list file that is whole after every write, whatever stops the job: its
// entries, each written whole or not at all, then its closing tail (the end
// tags of an XML document, or nothing). An entry is written together with
// the tail behind it; when that fails, the tail is put back where it was.
class ListFile {
public:
    ListFile() = default;
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    // Creates (truncates) the file; nothing is written yet.
    bool Create(const std::string& path, std::string tail);
    // Adds text after the last entry. False when it could not be written;
    // the file then still ends with the last whole entry and the tail.
    bool Append(std::string_view text);
    // Takes back the last entry that Append wrote, the tail put back behind
    // the one before it: for a run that another output could not write.
    // Once only: the entry before that stays.
    void Withdraw();
    // Whether the file is still the one Create made at Path(), as long as
    // this list wrote it: no other program removed, replaced or cut it.
    bool InPlace() const;
    // Closes the file. One whose first entry (its head) never got written
    // would not be a valid list, so it is removed.
    void Close();

    const std::string& Path() const { return m_path; }
    // The system's error number of the last create or write that failed.
    int LastError() const { return m_file.LastError(); }

private:
    void putTailBack();

    BinaryFile m_file;
    std::string m_path;
    std::string m_tail;
    uint64_t m_entriesEnd = 0;
    uint64_t m_lastEntryStart = 0;
    uint64_t m_size = 0;  // as the list's own writes left the file
    bool m_written = false;
};
