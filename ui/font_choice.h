// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <functional>
#include <optional>

#include "platform/logfont.h"

class QWidget;

// The caption font between its stored form and the font chooser. The stored
// height is the em in pixels of the frame; the chooser speaks points of the
// screen, so dpi is the vertical dots per inch of the main window's screen.

// What the chooser starts from: the face, the em as points at dpi, the
// weight, italic, underline and strike-out of font.
QFont ChooserFont(const LOGFONTA& font, int dpi);

// The font to store after the user confirmed chosen in a chooser that
// started from ChooserFont(start, dpi). What the user left as it was keeps its
// stored bytes, so confirming an untouched chooser changes nothing; a changed
// size becomes the em -round(points * dpi / 72), a changed family the face
// name. The chooser's style names and stretch have no place in the stored
// font and are dropped. The font is always drawn without antialiasing
// (lfQuality 3). None when the family's name does not fit the 31 bytes of the
// face name.
std::optional<LOGFONTA> StoredFontFromChoice(const LOGFONTA& start, const QFont& chosen, int dpi);

// Asks the user for a font, starting from initial, with owner as the parent
// window; none when the user cancels. The program's chooser is
// ChooseFontWithDialog; tests give an answer of their own.
using FontChooser = std::function<std::optional<QFont>(QWidget* owner, const QFont& initial)>;

// Qt's own font dialog (not the desktop's, so that only scalable fonts are
// offered). The dialog shows initial with its family resolved to an installed
// one and its size rounded to whole points; what the user did not change is
// answered as in initial.
std::optional<QFont> ChooseFontWithDialog(QWidget* owner, const QFont& initial);

// initial with those attributes (family, size, weight, italic, underline,
// strike-out) of selected that differ from what a chooser showed at its start.
QFont UserChanges(const QFont& initial, const QFont& shown, const QFont& selected);
