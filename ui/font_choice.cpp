// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/font_choice.h"

#include <QFontDialog>
#include <QFontInfo>
#include <cmath>
#include <cstring>
#include <string>

#include "render/caption_font.h"

namespace {

// Turns the stored caption font into a point-sized font for the chooser, and writes the user's
// answer over a copy of the stored one. Both steps back work by comparison: UserChanges against
// what the dialog displayed, StoredFontFromChoice against a fresh ChooserFont of the same start.
// The dpi must be the same in both directions, or an untouched size would count as changed and be
// rewritten.
constexpr double kPointsPerInch = 72.0;
constexpr size_t kFaceNameBytes = sizeof(LOGFONTA::lfFaceName) - 1;  // and the NUL

double EmPixels(const LOGFONTA& font)
{
    // The em the caption is drawn with, also for a stored cell height.
    const QFont drawn = CaptionFont(font);
    // QFont reports a pixel size of -1 when its size was set in points; the point size then serves
    // as the em.
    return drawn.pixelSize() > 0 ? drawn.pixelSize() : drawn.pointSizeF();
}

int32_t StoredHeight(const QFont& chosen, int dpi)
{
    if (chosen.pixelSize() > 0) {
        return -chosen.pixelSize();
    }
    // A negative lfHeight means the em, a positive one the cell height. 18 points at 96 dpi are 18
    // * 96 / 72 = 24 pixels, stored as -24.
    return -static_cast<int32_t>(std::lround(chosen.pointSizeF() * dpi / kPointsPerInch));
}

}  // namespace

QFont ChooserFont(const LOGFONTA& font, int dpi)
{
    // The length is bounded by the array, as a face name that fills it has no NUL.
    const size_t faceLength = strnlen(font.lfFaceName, sizeof font.lfFaceName);
    QFont chooser(QString::fromUtf8(font.lfFaceName, qsizetype(faceLength)));
    chooser.setPointSizeF(EmPixels(font) * kPointsPerInch / dpi);
    // Weight 0 leaves the choice open in a LOGFONT; the chooser needs a real one, so it gets the
    // normal 400.
    chooser.setWeight(static_cast<QFont::Weight>(font.lfWeight > 0 ? font.lfWeight : 400));
    chooser.setItalic(font.lfItalic != 0);
    chooser.setUnderline(font.lfUnderline != 0);
    chooser.setStrikeOut(font.lfStrikeOut != 0);
    return chooser;
}

std::optional<LOGFONTA> StoredFontFromChoice(const LOGFONTA& start, const QFont& chosen, int dpi)
{
    const QFont before = ChooserFont(start, dpi);
    LOGFONTA stored = start;
    if (chosen.family() != before.family()) {
        const std::string face = chosen.family().toStdString();
        // The limit counts UTF-8 bytes, so a name with non-ASCII letters reaches it in fewer
        // characters.
        if (face.size() > kFaceNameBytes) {
            return std::nullopt;
        }
        // Clearing the whole array removes the tail of a longer old name and leaves the closing
        // NUL.
        std::memset(stored.lfFaceName, 0, sizeof stored.lfFaceName);
        std::memcpy(stored.lfFaceName, face.data(), face.size());
    }
    if (chosen.pointSizeF() != before.pointSizeF() || chosen.pixelSize() > 0) {
        stored.lfHeight = StoredHeight(chosen, dpi);
    }
    if (chosen.weight() != before.weight()) {
        stored.lfWeight = chosen.weight();
    }
    if (chosen.italic() != before.italic()) {
        stored.lfItalic = chosen.italic() ? 1 : 0;
    }
    if (chosen.underline() != before.underline()) {
        stored.lfUnderline = chosen.underline() ? 1 : 0;
    }
    if (chosen.strikeOut() != before.strikeOut()) {
        stored.lfStrikeOut = chosen.strikeOut() ? 1 : 0;
    }
    stored.lfQuality = kNonAntialiasedQuality;
    return stored;
}

QFont UserChanges(const QFont& initial, const QFont& shown, const QFont& selected)
{
    // Starting from initial keeps what the dialog cannot show exactly. An em of 17 pixels at 96
    // dpi is 12.75 points and is shown as 13; if the user leaves it at 13, the result still says
    // 12.75.
    QFont result = initial;
    if (selected.family() != shown.family()) {
        result.setFamily(selected.family());
    }
    if (selected.pointSizeF() != shown.pointSizeF()) {
        result.setPointSizeF(selected.pointSizeF());
    }
    if (selected.weight() != shown.weight()) {
        result.setWeight(selected.weight());
    }
    if (selected.italic() != shown.italic()) {
        result.setItalic(selected.italic());
    }
    if (selected.underline() != shown.underline()) {
        result.setUnderline(selected.underline());
    }
    if (selected.strikeOut() != shown.strikeOut()) {
        result.setStrikeOut(selected.strikeOut());
    }
    return result;
}

std::optional<QFont> ChooseFontWithDialog(QWidget* owner, const QFont& initial)
{
    // The dialog picks the first family of its list for a name it does not
    // list (an alias such as "Arial") and guesses a style for a font without
    // a style name; the installed family and its own style name avoid both.
    const QFontInfo installed(initial);
    QFont start = initial;
    start.setFamily(installed.family());
    start.setStyleName(installed.styleName());

    QFontDialog dialog(owner);
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog.setCurrentFont(start);
    // Read back from the dialog, not taken from start, because the dialog may have adjusted the
    // font; only differences from this are the user's.
    const QFont shown = dialog.currentFont();
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return UserChanges(initial, shown, dialog.selectedFont());
}
