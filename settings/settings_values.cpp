// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_values.h"

#include <cstring>

#include "platform/mul_div.h"

// Builds the default caption font; the negative height is 24 points in pixels, so 96 dots per inch
// give -(24 * 96 / 72) = -32.
LOGFONTA SettingsValues::DefaultCaptionFont(int dotsPerInch)
{
    LOGFONTA font;
    font.lfHeight = -MulDiv(24, dotsPerInch, 72);
    font.lfWeight = 400;
    font.lfCharSet = kDefaultCharSet;
    font.lfQuality = kNonAntialiasedQuality;
    std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
    return font;
}
