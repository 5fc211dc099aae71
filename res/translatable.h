// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks a text of the tables in res/ that the window shows in the user's
// language: lupdate collects the pair (context, text) into the translation
// files, and ui/ looks the text up under the same context where it shows it.
// The tables keep the English text, which the batch command and every file
// the program writes use. The definition is Qt's own, token for token, so a
// file that also includes Qt's headers sees one macro, not two; res/ itself
// links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
