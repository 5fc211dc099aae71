// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Linux file names are bytes, not all of them UTF-8 ("clip\377.avi"). The
// program hands a name to the system as the bytes it got; only the text it
// shows is made readable: every byte that is no part of a valid UTF-8
// character becomes the escape "\xFF". Valid text is answered unchanged.
std::string ReadableText(std::string_view bytes);
