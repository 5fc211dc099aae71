// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/product_version.h"

#include "orlecto_version.h"

namespace {

// Builds the version text from the four build numbers, cutting whatever exceeds this length.
constexpr size_t kMaxVersionChars = 31;

}  // namespace

std::string GetProductVersion()
{
    std::string text;
    for (const int part : {ORLECTO_VERSION_MAJOR, ORLECTO_VERSION_MINOR, ORLECTO_VERSION_PATCH,
                           ORLECTO_VERSION_TWEAK}) {
        // Empty only before the first number, so no separator leads the text.
        if (!text.empty()) {
            text += ", ";
        }
        text += std::to_string(part);
    }
    return text.substr(0, kMaxVersionChars);
}
