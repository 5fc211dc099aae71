// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The product version text, "1, 1, 2, 8" for version 1.1.2.8: the version
// numbers of the build joined by a comma and a space. At most 31 characters,
// the room the version line has always given it.
std::string GetProductVersion();
