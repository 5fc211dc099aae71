// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/caption_font.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr int kNormalWeight = 400;
constexpr int kReferencePixels = 1000;  // large enough that rounded metrics do not matter

QString faceName(const LOGFONTA& logFont)
{
    // The field comes from the settings file and need not hold a NUL.
    const size_t length = strnlen(logFont.lfFaceName, sizeof logFont.lfFaceName);
    return QString::fromUtf8(logFont.lfFaceName, static_cast<qsizetype>(length));
}

int clampPixels(double pixels)
{
    if (!(pixels >= kCaptionFontMinPixels)) {  // also catches NaN
        return kCaptionFontMinPixels;
    }
    return static_cast<int>(std::lround(std::min<double>(pixels, kCaptionFontMaxPixels)));
}

// A positive height asks for the cell (ascent + descent); the em is smaller
// by the font's internal leading, so scale by the face's own cell-to-em ratio.
int emPixelsForCell(QFont font, int32_t cellHeight)
{
    font.setPixelSize(kReferencePixels);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    if (!(cell > 0)) {
        return clampPixels(cellHeight);
    }
    return clampPixels(static_cast<double>(cellHeight) * kReferencePixels / cell);
}

void applyHeight(QFont& font, int32_t height)
{
    if (height < 0) {
        // Negated in 64 bits: INT32_MIN has no 32-bit negation.
        font.setPixelSize(clampPixels(-static_cast<double>(height)));
    } else if (height > 0) {
        font.setPixelSize(emPixelsForCell(font, height));
    }
}

QFont::Weight weightOf(int32_t lfWeight)
{
    // 0 is "don't care"; Qt takes weights from 1 to 1000 on the same scale.
    const int weight = lfWeight <= 0 ? kNormalWeight : std::min(lfWeight, 1000);
    return static_cast<QFont::Weight>(weight);
}

}  // namespace

QFont CaptionFont(const LOGFONTA& logFont)
{
    QFont font(faceName(logFont));
    // No antialiasing of any kind: grey or coloured (subpixel) edge pixels
    // would be neither text, outline nor background.
    font.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    // One-bit glyphs look ragged unless the font's own hints place the stems
    // on whole pixels, which is how the classic renderer draws them too.
    font.setHintingPreference(QFont::PreferFullHinting);
    // Plain character advances, as the classic text calls measure and draw.
    font.setKerning(false);
    font.setWeight(weightOf(logFont.lfWeight));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    applyHeight(font, logFont.lfHeight);
    return font;
}
