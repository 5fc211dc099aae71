// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folder of the running program file, without a trailing separator; empty
// when the program's path cannot be read.
std::string GetModuleFolder();
