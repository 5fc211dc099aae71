// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_builder.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <charconv>

#include "platform/mul_div.h"
#include "ui/color_button.h"
#include "ui/resource_files.h"
#include "ui/spin_button.h"
#include "ui/tool_tip_filter.h"
#include "ui/translated_text.h"

namespace {

// BuildDialog stores each control's id under this dynamic property; FindControl and ControlId read
// it back, so all three must use the same key.
constexpr const char* kControlIdProperty = "orlectoControlId";
constexpr const char* kFallbackFont = "Liberation Sans";
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// The length is passed because a string_view need not end in a zero byte.
QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Centre wins if a row sets both centre and right; with neither, the text goes left.
Qt::Alignment TextAlignment(uint32_t style)
{
    if (style & kCsCenter) {
        return Qt::AlignHCenter;
    }
    return (style & kCsRight) ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* MakeText(QWidget* parent, const DialogControl& row)
{
    auto* label = new QLabel(parent);
    // Shown texts are paths and numbers as often as words: no markup, no
    // mnemonics, and wrapped like the platform's static text, from the top.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(TextAlignment(row.style) | Qt::AlignTop);
    return label;
}

QWidget* MakeFrame(QWidget* parent, const DialogControl& row)
{
    auto* frame = new QFrame(parent);
    if (row.kind == ControlKind::Line) {
        // The longer side decides the direction: 1 by 100 units gives a vertical line, and equal
        // sides give a horizontal one.
        frame->setFrameStyle((row.width < row.height ? QFrame::VLine : QFrame::HLine) |
                             QFrame::Sunken);
    } else {
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
    return frame;
}

QWidget* MakePicture(QWidget* parent, const DialogControl& row)
{
    auto* picture = new QLabel(parent);
    // A picture's text is its resource number in digits. from_chars leaves the 0 in place when the
    // text does not start with a number.
    int number = 0;
    std::from_chars(row.text.data(), row.text.data() + row.text.size(), number);
    picture->setPixmap(LoadBitmapResource(number));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

QWidget* MakeEdit(QWidget* parent, const DialogControl& row)
{
    if (row.style & kCsMultiline) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setReadOnly(row.style & kCsReadOnly);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // Paths have no spaces to break at.
        edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Nothing can run past the right edge, since a line may break anywhere.
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(row.style & kCsReadOnly);
    edit->setAlignment(TextAlignment(row.style) | Qt::AlignVCenter);
    if (row.style & kCsNumber) {
        // The star lets the field be emptied while editing. The validator limits what the user
        // types, not what setText puts in, so readers of the field must still check it.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    return edit;
}

QWidget* MakeRadio(QWidget* parent, const DialogControl& row)
{
    QAbstractButton* button = nullptr;
    if (row.style & kCsPushLike) {
        auto* push = new QPushButton(parent);
        push->setCheckable(true);
        // In a QDialog push buttons are auto-default from the start, and a focused one would then
        // answer the Enter key in place of the dialog's default button.
        push->setAutoDefault(false);
        button = push;
    } else {
        button = new QRadioButton(parent);
    }
    // Exclusivity comes from the group the builder puts the button in; the
    // flag stays on all the same, as it is what makes a screen reader call a
    // checkable button a radio button rather than a check box.
    button->setAutoExclusive(true);
    return button;
}

QWidget* MakeComboBox(QWidget* parent, const DialogControl& row, std::string_view context)
{
    auto* combo = new QComboBox(parent);
    // Splitting an empty text would still give one empty string and so add a blank entry.
    if (!row.text.empty()) {
        // The list is translated as one text with a line for each entry, so a translation must
        // keep the number and order of the lines for the indexes to stay the same.
        combo->addItems(TranslatedText(context, row.text).split(QLatin1Char('\n')));
    }
    return combo;
}

QWidget* MakePushButton(QWidget* parent, const DialogControl& row)
{
    QPushButton* button = row.kind == ControlKind::OwnerDrawButton ? new CColorButton(parent)
                                                                   : new QPushButton(parent);
    button->setDefault(row.style & kCsDefault);
    return button;
}

QWidget* MakeTrackBar(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QWidget* MakeControl(QWidget* parent, const DialogControl& row, std::string_view context)
{
    switch (row.kind) {
        case ControlKind::Text:
            return MakeText(parent, row);
        case ControlKind::Frame:
        case ControlKind::Line:
            return MakeFrame(parent, row);
        case ControlKind::Picture:
            return MakePicture(parent, row);
        case ControlKind::GroupBox:
            return new QGroupBox(parent);
        case ControlKind::PushButton:
        case ControlKind::OwnerDrawButton:
            return MakePushButton(parent, row);
        case ControlKind::RadioButton:
            return MakeRadio(parent, row);
        case ControlKind::CheckBox:
            return new QCheckBox(parent);
        case ControlKind::Edit:
            return MakeEdit(parent, row);
        case ControlKind::ComboBox:
            return MakeComboBox(parent, row, context);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::UpDown:
            return new CSpinButton(parent);
        case ControlKind::TrackBar:
            return MakeTrackBar(parent);
    }
    // A kind outside the cases still gets a plain widget, because BuildDialog dereferences the
    // result without a test.
    return new QWidget(parent);
}

QWidget* CreateControl(QWidget& dialog, const DialogControl& row, std::string_view context,
                       std::span<const CustomControl> custom)
{
    // A custom entry with the row's id replaces whatever kind the row names; one without a create
    // function is passed over. What create returns must not be null, and SetUpControl then treats
    // it like any other control.
    for (const CustomControl& own : custom) {
        if (own.id == row.id && own.create) {
            return own.create(&dialog);
        }
    }
    return MakeControl(&dialog, row, context);
}

// Places control as its row says; texts of kinds that show one, except
// pictures and combo boxes, whose text is data, in the user's language.
void SetUpControl(QWidget& control, const DialogControl& row, std::string_view context)
{
    // Set even for rows with kNoControlId: the property's presence marks a widget as made from the
    // template.
    control.setProperty(kControlIdProperty, row.id);
    if (row.id != kNoControlId) {
        control.setObjectName(QStringLiteral("control%1").arg(row.id));
    }
    control.setGeometry(DialogUnitsToPixels(row.x, row.y, row.width, row.height));
    if (row.kind != ControlKind::Picture && row.kind != ControlKind::ComboBox) {
        SetControlText(&control, TranslatedText(context, row.text));
    }
    if (!row.accessibleName.empty()) {
        control.setAccessibleName(TranslatedText(context, row.accessibleName));
    }
    if (row.style & kCsHidden) {
        // Hiding a control explicitly keeps it hidden when the dialog is shown later; the others
        // appear along with their parent.
        control.setVisible(false);
    }
    if (row.style & kCsDisabled) {
        control.setEnabled(false);
    }
}

// Radio buttons in a row belong together until a row starts a new group.
class RadioGrouper {
public:
    explicit RadioGrouper(QWidget& dialog) : m_dialog(dialog) {}

    // Must be called once for each row in template order. Any control that is not a radio button
    // ends the current group, so radio, radio, text, radio makes two groups even without a group
    // style on the last.
    void add(QWidget& control, const DialogControl& row)
    {
        auto* button = qobject_cast<QAbstractButton*>(&control);
        if (row.kind != ControlKind::RadioButton || button == nullptr) {
            m_group = nullptr;
            return;
        }
        if (m_group == nullptr || (row.style & kCsGroup)) {
            // The dialog owns the group, which therefore outlives this short-lived helper.
            m_group = new QButtonGroup(&m_dialog);
        }
        m_group->addButton(button);
    }

private:
    QWidget& m_dialog;
    QButtonGroup* m_group = nullptr;
};

// An up-down that writes into its buddy takes the control before it.
void AttachBuddy(QWidget& control, const DialogControl& row, QWidget* previous)
{
    auto* spin = qobject_cast<CSpinButton*>(&control);
    if (spin != nullptr && (row.style & kCsSetBuddyInt)) {
        // Works only if the edit row comes directly before the up-down row; any other kind of
        // control there casts to null, and setBuddy is given no edit.
        spin->setBuddy(qobject_cast<QLineEdit*>(previous));
    }
}

Qt::WindowFlags WindowFlags(uint32_t style)
{
    Qt::WindowFlags flags = (style & kDsMinimizeBox) ? Qt::Window : Qt::Dialog;
    // CustomizeWindowHint switches off the default title bar hints, so only the buttons added here
    // are asked for.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & kDsSystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & kDsMinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    return flags;
}

// A child page takes its position and size from the template but gets no title or window flags. A
// window takes only the size, fixed, and leaves its position open.
void SizeDialog(QWidget& dialog, const DialogTemplate& dialogTemplate)
{
    const QRect area = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.width,
                                           dialogTemplate.height);
    if (dialogTemplate.style & kDsChild) {
        dialog.setGeometry(area);
        return;
    }
    // Changing the flags hides a widget that is already visible, so a dialog should be built
    // before it is shown.
    dialog.setWindowFlags(WindowFlags(dialogTemplate.style));
    dialog.setWindowTitle(TranslatedText(dialogTemplate.textContext, dialogTemplate.caption));
    dialog.setFixedSize(area.size());
}

}  // namespace

// Horizontal units are quarters and vertical units eighths of the base units. The edges are
// scaled, not the sizes, so neighbours still meet after rounding: with a base unit of 6, a control
// at x 0 of width 2 ends at 2 * 6 / 4 = 3, just where one at x 2 begins.
QRect DialogUnitsToPixels(int x, int y, int width, int height)
{
    const int left = MulDiv(x, kDialogBaseUnitX, 4);
    const int top = MulDiv(y, kDialogBaseUnitY, 8);
    const int right = MulDiv(x + width, kDialogBaseUnitX, 4);
    const int bottom = MulDiv(y + height, kDialogBaseUnitY, 8);
    return QRect(left, top, right - left, bottom - top);
}

QFont DialogFont(std::string_view face, int points)
{
    QFont font;
    // Qt tries the families in order, so the fallback serves when the template's face is not
    // installed.
    font.setFamilies({ToQString(face), QString::fromLatin1(kFallbackFont)});
    // In pixels, not points: the layout is made for the font's size on a
    // 96-dpi screen, whatever dpi this screen claims.
    font.setPixelSize(MulDiv(points, kScreenDpi, kPointsPerInch));
    return font;
}

void BuildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate,
                 std::span<const CustomControl> custom)
{
    // Set on the dialog so that the controls created below inherit it.
    dialog.setFont(DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPointSize));
    SizeDialog(dialog, dialogTemplate);

    ToolTipFilter* tips = nullptr;
    if (dialogTemplate.style & kDsToolTips) {
        // One filter, owned by the dialog, serves all the controls.
        tips = new ToolTipFilter(&dialog);
    }
    RadioGrouper radios(dialog);
    QWidget* previous = nullptr;
    // The order of the rows matters beyond grouping and buddies: Qt's default tab order follows
    // the order of creation, and later siblings lie above earlier ones.
    for (const DialogControl& row : dialogTemplate.controls) {
        QWidget* control = CreateControl(dialog, row, dialogTemplate.textContext, custom);
        SetUpControl(*control, row, dialogTemplate.textContext);
        radios.add(*control, row);
        AttachBuddy(*control, row, previous);
        if (tips != nullptr && !(row.style & kCsNoToolTip)) {
            control->installEventFilter(tips);
        }
        previous = control;
    }
}

QWidget* FindControl(const QWidget& dialog, int id)
{
    // Only controls made from the template: a page inside a window has no id.
    for (QObject* child : dialog.children()) {
        // The property is tested first because ControlId gives 0 for a widget without one, and a
        // search for id 0 would otherwise match it. Only direct children are searched, and with
        // duplicate ids the first one created is found.
        if (child->isWidgetType() && child->property(kControlIdProperty).isValid() &&
            ControlId(child) == id) {
            return static_cast<QWidget*>(child);
        }
    }
    return nullptr;
}

// Returns 0 both for null and for an object that has no id, so 0 alone does not tell whether a
// control came from the template.
int ControlId(const QObject* control)
{
    if (control == nullptr) {
        return 0;
    }
    const QVariant id = control->property(kControlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

// Picks the setter by the widget's class, derived classes included, so the colour button counts as
// a button. Null and kinds without such a text, such as combo boxes, lists and sliders, are left
// alone.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setText(text);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        lines->setPlainText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    }
}

// The counterpart of SetControlText for the same classes; anything else, null included, gives an
// empty string.
QString ControlText(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        return label->text();
    }
    if (auto* line = qobject_cast<const QLineEdit*>(control)) {
        return line->text();
    }
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(control)) {
        return lines->toPlainText();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        return group->title();
    }
    return {};
}

// Both ends of the range are included, and every checkable button within it is set, check boxes
// too. A checkId that matches none of them leaves the whole range unchecked.
void CheckRadioButton(const QWidget& dialog, int firstId, int lastId, int checkId)
{
    for (QObject* child : dialog.children()) {
        auto* button = qobject_cast<QAbstractButton*>(child);
        const int id = ControlId(child);
        if (button == nullptr || !button->isCheckable() || id < firstId || id > lastId) {
            continue;
        }
        // An exclusive group refuses to lose its last checked button.
        QButtonGroup* group = button->group();
        const bool exclusive = group != nullptr && group->exclusive();
        if (exclusive) {
            // Needed because the old button may come first: moving the check from 10 to 12 clears
            // 10 while 12 is still off, leaving none checked for a moment.
            group->setExclusive(false);
        }
        button->setChecked(id == checkId);
        if (exclusive) {
            group->setExclusive(true);
        }
    }
}
