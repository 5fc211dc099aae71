// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <span>
#include <string_view>

#include "res/dialog_template.h"

class QWidget;
class QObject;

// Widgets from the dialog templates of res/: the controls are created as
// direct children of the dialog, each at its template rectangle converted to
// pixels, and found again by their template id.

// Base units of the 8-point dialog font at 96 dpi: its average character is 6
// pixels wide and its cell 13 high. A dialog unit is a quarter of the one and
// an eighth of the other.
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;

// Each edge is converted on its own (rounded to the nearest pixel), so that
// controls that touch in dialog units touch in pixels.
QRect DialogUnitsToPixels(int x, int y, int width, int height);

// The dialog font: face at points on a 96-dpi screen, falling back to
// "Liberation Sans", whose metrics match the fonts the templates were laid
// out for, where face is not installed.
QFont DialogFont(std::string_view face, int points);

// A control the host creates itself, in place of the kind its template row
// names, because it needs a class of its own (an owner-drawn static). The
// builder positions it, names it and gives it its text.
struct CustomControl {
    int id;
    std::function<QWidget*(QWidget* parent)> create;
};

// Creates the controls of dialogTemplate in dialog, in template order (which
// is the tab order), gives dialog its font and caption, and sizes it: a page
// (kDsChild) is placed at the template position inside its parent, a window
// gets a fixed client size. Consecutive radio buttons from one that starts a
// group form one exclusive group. With kDsToolTips each control asks
// OnToolTipNeedText for its tip, unless its row says kCsNoToolTip.
void BuildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate,
                 std::span<const CustomControl> custom = {});

// The control with id among dialog's children, or nullptr. For ids that
// several controls share (kNoControlId) the first one.
QWidget* FindControl(const QWidget& dialog, int id);

template <class Widget>
Widget* FindControlAs(const QWidget& dialog, int id)
{
    return qobject_cast<Widget*>(FindControl(dialog, id));
}

// The template id of a control the builder made; 0 for any other object.
int ControlId(const QObject* control);

// The text that a control shows: a label's or button's text, an edit field's
// contents, a group box's title. Other kinds have none.
void SetControlText(QWidget* control, const QString& text);
QString ControlText(const QWidget* control);

// Checks the radio button checkId and unchecks every other one with an id from
// firstId to lastId; a checkId outside that range leaves them all unchecked.
void CheckRadioButton(const QWidget& dialog, int firstId, int lastId, int checkId);
