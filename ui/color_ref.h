#pragma once

#include <QColor>
#include <cstdint>

// Colours are kept as the platform's 32-bit values 0x00BBGGRR, red in the low
// byte, because the settings and the DVD colour table are written that way.
inline QColor ColorFromColorRef(uint32_t color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}
