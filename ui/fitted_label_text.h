// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

// Shows text in a label of fixed size. A text that does not fit is shown with
// its middle left out ("..."), so that both ends stay in sight: a failure's
// text at its start, the file and the system's reason at its end. The whole
// text is then the label's tool tip and its accessible name, so the mouse and
// a screen reader still reach it.
void SetFittedLabelText(QLabel& label, const QString& text);
