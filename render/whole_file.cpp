// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/whole_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "reader/binary_file.h"

bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes, int* reason)
{
    if (bytes.size() > UINT32_MAX) {
        if (reason != nullptr) {
            *reason = EFBIG;
        }
        return false;
    }
    BinaryFile file;
    if (file.Create(path) && file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
        return true;
    }
    if (reason != nullptr) {
        *reason = file.LastError();
    }
    const bool created = file.IsOpen();
    file.Close();
    std::error_code error;
    // Only a regular file can be a truncated picture; a device or anything
    // else standing at the path is not ours to delete.
    if (created && std::filesystem::is_regular_file(path, error)) {
        std::filesystem::remove(path, error);
    }
    return false;
}
