// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/appearance_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

#include "platform/error_box.h"
#include "reader/dv_frame_format.h"
#include "render/color_table.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/string_table.h"
#include "settings/choices.h"
#include "settings/clock_choices.h"
#include "settings/settings.h"
#include "ui/language_choices.h"
#include "ui/color_static.h"
#include "ui/dialog_builder.h"
#include "ui/format_list_dlg.h"
#include "ui/spin_button.h"

namespace {

using namespace control_id::appearance_page;

// Runs the page that sets how the caption looks: its order, lines, position, pictures, language,
// font, colours and transparency. Three copies of a value must agree: the settings record, the
// page's members and the controls. A new page window is filled from the record by way of the
// members; after that a user's action runs a handler, which writes the record and, where the
// preview can show the change, repaints it. Controls exist only while the page has a window, so
// the entry points that may be called without one test window() first.
constexpr int kHighestLevel = kColorTableSize - 1;
constexpr COLORREF kWhite = MakeColorref(255, 255, 255);
constexpr COLORREF kBlack = MakeColorref(0, 0, 0);

// Black ink on light colours, white on dark ones, by the luma of the colour.
COLORREF InkFor(COLORREF back)
{
    // The three weights add up to 1, so the luma stays within 0 to 255 and 127 is about the
    // middle. Pure green gives 149.7 and gets black ink; pure red gives 76.2 and gets white.
    const QColor colour = ToQColor(back);
    const double luma = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
    return luma > 127 ? kBlack : kWhite;
}

// Colours are stored from 0 but numbered from 1 for the user: index 0 is shown as "1".
QString ColourNumber(int index)
{
    return QString::number(index + 1);
}

// Levels 0 to 15 shown as 0 % to 100 % transparency.
QString LevelPercent(int level)
{
    // The cast cuts off decimals, so 0.5 is added to round: level 7 gives 47.19 and shows 47%,
    // level 15 gives 100.55 and shows 100%.
    return QString::asprintf("%d%%", static_cast<int>(level * 6.67 + 0.5));
}

// The number in a position field; none for a field the user emptied.
std::optional<int> FieldNumber(const QLineEdit* field)
{
    // toInt also fails on a lone minus sign and on a number too large for int, so these count as
    // no number too. "-5" is a number and is left to the clamping.
    bool isNumber = false;
    const int number = field->text().toInt(&isNumber);
    return isNumber ? std::optional<int>(number) : std::nullopt;
}

// Pixels count from 0, so the last one in a frame 720 wide is 719: 800 becomes 719 and -3 becomes
// 0. size must be at least 1, or the upper bound would lie below the lower one, which std::clamp
// does not allow.
int ClampedToFrame(int position, int size)
{
    return std::clamp(position, 0, size - 1);
}

QString ShownPicture(PictureKind kind, const std::string& picture)
{
    // A picture the formatter refuses is shown as written, so the user can
    // still tell the entries apart.
    return QString::fromStdString(
        FormatSample(kind, picture, CaptionLocale(*g_pSettings)).value_or(picture));
}

}  // namespace

// Only the object is made here, not its window, so no control may be touched yet. The font chooser
// and the editor runner start as the real dialogs and can be replaced through their setters.
CAppearancePage::CAppearancePage(CPreviewWnd* preview)
    : CPage(kDialogAppearancePage),
      m_pPreview(preview),
      m_chooseFont(&ChooseFontWithDialog),
      m_runEditor([](CFormatListDlg& editor) { return editor.exec(); })
{
}

// Looks the control up afresh on each call instead of keeping a pointer, since a pointer would
// dangle once the page's window is gone. Needs a window, and an id that names a control of type
// Widget, because callers use the result without a test.
template <class Widget>
Widget* CAppearancePage::control(int id) const
{
    return FindControlAs<Widget>(*window(), id);
}

std::span<const CustomControl> CAppearancePage::customControls() const
{
    // The four boxes are plain texts in the template; the page paints them.
    static const auto makeStatic = [](QWidget* owner) -> QWidget* {
        return new CColorStatic(owner);
    };
    // Static, because the span handed back only points at this array and must outlive the call.
    static const CustomControl boxes[] = {{kTextContrast, makeStatic},
                                          {kTextColour, makeStatic},
                                          {kOutlineContrast, makeStatic},
                                          {kOutlineColour, makeStatic}};
    return boxes;
}

void CAppearancePage::initPage(QWidget& /*page*/)
{
    // The handlers come first, but filling does not set them off, so the record is not written
    // back while the page is still half filled.
    connectHandlers();
    fillFromSettings();
}

// Only the user's own actions reach the handlers: the signals below are not
// sent when the page itself fills its controls.
void CAppearancePage::connectHandlers()
{
    // The page window is the context of each connection, so Qt drops them together with that
    // window. The lambdas capture the page object, which outlives it, and a new window is
    // connected afresh.
    QWidget* page = window();
    for (const int id : {kTimeFirst, kDateFirst}) {
        QObject::connect(control<QRadioButton>(id), &QRadioButton::clicked, page,
                         [this] { onOrderClicked(); });
    }
    for (const int id : {kOneLine, kTwoLines}) {
        QObject::connect(control<QRadioButton>(id), &QRadioButton::clicked, page,
                         [this] { onLinesClicked(); });
    }
    for (const bool horizontal : {true, false}) {
        // Typing does not refill the controls, as that would rewrite the field under the user's
        // cursor. With a frame 720 wide, a typed 800 is taken as 719 while the field still reads
        // 800. The arrows below do refill, so there the field shows the number that was taken.
        QObject::connect(control<QLineEdit>(horizontal ? kXField : kYField), &QLineEdit::textEdited,
                         page, [this, horizontal] { onPositionChanged(horizontal); });
        QObject::connect(control<CSpinButton>(horizontal ? kXSpin : kYSpin),
                         &CSpinButton::positionChanged, page, [this, horizontal] {
                             onPositionChanged(horizontal);
                             fillControls();
                         });
    }
    QObject::connect(control<QComboBox>(kTimeList), &QComboBox::activated, page,
                     [this] { onPicturePicked(PictureKind::Time); });
    QObject::connect(control<QComboBox>(kDateList), &QComboBox::activated, page,
                     [this] { onPicturePicked(PictureKind::Date); });
    QObject::connect(control<QComboBox>(kAlignList), &QComboBox::activated, page,
                     [this] { onAlignPicked(); });
    QObject::connect(control<QComboBox>(kLanguageList), &QComboBox::activated, page,
                     [this] { onLanguagePicked(); });
    QObject::connect(control<QCheckBox>(kOutlineCheck), &QCheckBox::clicked, page,
                     [this] { onOutlineClicked(); });
    QObject::connect(control<QPushButton>(kFontButton), &QPushButton::clicked, page,
                     [this] { onFontClicked(); });
    QObject::connect(control<QPushButton>(kEditTimes), &QPushButton::clicked, page,
                     [this] { onEditPictures(PictureKind::Time); });
    QObject::connect(control<QPushButton>(kEditDates), &QPushButton::clicked, page,
                     [this] { onEditPictures(PictureKind::Date); });
    for (const bool text : {true, false}) {
        QObject::connect(control<CSpinButton>(text ? kTextColourSpin : kOutlineColourSpin),
                         &CSpinButton::positionChanged, page, [this, text](int position) {
                             onColourMoved(text, position);
                             fillControls();
                         });
        QObject::connect(control<CSpinButton>(text ? kTextContrastSpin : kOutlineContrastSpin),
                         &CSpinButton::positionChanged, page, [this, text](int position) {
                             onContrastMoved(text, position);
                             fillControls();
                         });
    }
}

// The start of a new page window, step by step.
void CAppearancePage::fillFromSettings()
{
    // The order matters. The lists need their entries before fillControls can select one, and
    // takeLook must set the members that the level arrows and colour boxes read. fillControls
    // comes last, when the members hold their new values. The radio buttons have no member, so
    // they are set here straight from the record.
    const Settings& settings = *g_pSettings;
    fillLanguageList();
    fillPictureList(PictureKind::Date);
    fillPictureList(PictureKind::Time);
    setPosition();
    CheckRadioButton(*window(), kTimeFirst, kDateFirst,
                     OrderOf(settings.timeup) == Order::TimeFirst ? kTimeFirst : kDateFirst);
    CheckRadioButton(*window(), kOneLine, kTwoLines,
                     LinesOf(settings.lines) == Lines::One ? kOneLine : kTwoLines);
    takeLook();
    setLevelArrows();
    colourBoxes();
    fillControls();
}

// Copies the record into the members and derives the shown texts from them. In these names 1
// belongs to the text and 2 to the outline, as in the record. Picture indices and position are not
// taken here: fillPictureList and setPosition set those.
void CAppearancePage::takeLook()
{
    const Settings& settings = *g_pSettings;
    m_font = settings.font;
    m_nAlign = settings.align;
    m_bOutline = settings.drawoutline != 0;
    m_nColor1 = settings.color1;
    m_nColor2 = settings.color2;
    m_nContrast1 = settings.contrast1;
    m_nContrast2 = settings.contrast2;
    m_strColor1 = ColourNumber(m_nColor1);
    m_strColor2 = ColourNumber(m_nColor2);
    m_strContrast1 = LevelPercent(m_nContrast1);
    m_strContrast2 = LevelPercent(m_nContrast2);
}

void CAppearancePage::setLevelArrows()
{
    // Transparency and colour share one range, 0 to kHighestLevel, so a single loop serves all
    // four.
    const std::pair<int, int> levels[] = {{kTextContrastSpin, m_nContrast1},
                                          {kOutlineContrastSpin, m_nContrast2},
                                          {kTextColourSpin, m_nColor1},
                                          {kOutlineColourSpin, m_nColor2}};
    for (const auto& [id, position] : levels) {
        auto* spin = control<CSpinButton>(id);
        spin->setRange(0, kHighestLevel);
        spin->setPosition(position);
    }
}

// The swatches in their colours, the transparency values black on white.
// The boxes paint their numbers themselves; a screen reader reads them as
// the text of the box and learns from the description what they are.
void CAppearancePage::colourBoxes()
{
    colourSwatch(control<CColorStatic>(kTextColour), m_nColor1);
    colourSwatch(control<CColorStatic>(kOutlineColour), m_nColor2);
    for (const int id : {kTextContrast, kOutlineContrast}) {
        auto* box = control<CColorStatic>(id);
        box->m_clrBack = kWhite;
        box->m_clrText = kBlack;
    }
    // QT_TRANSLATE_NOOP only marks the strings for the translation tools. The lookup happens in
    // translate() below, which must name the same context to find them.
    const std::pair<int, const char*> descriptions[] = {
        {kTextColour, QT_TRANSLATE_NOOP("CAppearancePage", "Text colour")},
        {kOutlineColour, QT_TRANSLATE_NOOP("CAppearancePage", "Outline colour")},
        {kTextContrast, QT_TRANSLATE_NOOP("CAppearancePage", "Text transparency")},
        {kOutlineContrast, QT_TRANSLATE_NOOP("CAppearancePage", "Outline transparency")}};
    for (const auto& [id, description] : descriptions) {
        control<CColorStatic>(id)->setAccessibleDescription(
            QCoreApplication::translate("CAppearancePage", description));
    }
}

// Fills the drop-down list of kind from its pictures: slot 0 as "<empty>",
// the others as the sample moment in that picture. The chosen index is kept
// within the list, in the settings record too.
void CAppearancePage::fillPictureList(PictureKind kind)
{
    Settings& settings = *g_pSettings;
    const bool time = kind == PictureKind::Time;
    const auto& pictures = time ? settings.timelist : settings.datelist;
    // At least 1, because the "<empty>" entry is there even when the stored count is 0, and at
    // most the number of slots, so the loop cannot read past the array.
    const uint32_t count =
        std::clamp<uint32_t>(time ? settings.timecount : settings.datecount, 1, kPictureSlots);
    auto* list = control<QComboBox>(time ? kTimeList : kDateList);
    list->clear();
    list->addItem(QCoreApplication::translate("CAppearancePage", "<empty>"));
    for (uint32_t slot = 1; slot < count; ++slot) {
        list->addItem(ShownPicture(kind, pictures[slot]));
    }
    uint32_t& index = time ? settings.timeformat : settings.dateformat;
    // With 5 entries a stored index of 7 becomes 4, the last one. Since count is at least 1, count
    // - 1 cannot wrap around.
    index = std::min(index, count - 1);
    (time ? m_nTimeFormat : m_nDateFormat) = index;
}

void CAppearancePage::fillLanguageList()
{
    auto* list = control<QComboBox>(kLanguageList);
    list->setAccessibleName(
        QCoreApplication::translate("CAppearancePage", "Language of day and month names"));
    list->clear();
    // Stays on the first entry when no choice carries the stored name.
    int chosen = 0;
    for (const LanguageChoice& choice : LanguageChoices(g_pSettings->locale)) {
        if (choice.name == g_pSettings->locale) {
            // Read before the entry is added, so the count is the index this entry is about to
            // get.
            chosen = list->count();
        }
        // The name travels as the entry's data, so onLanguagePicked can store it without parsing
        // the displayed text.
        list->addItem(choice.text, QString::fromStdString(choice.name));
    }
    list->setCurrentIndex(chosen);
}

// The examples of both lists and the caption change with the names.
void CAppearancePage::onLanguagePicked()
{
    auto* list = control<QComboBox>(kLanguageList);
    const std::string name = list->currentData().toString().toStdString();
    if (name == g_pSettings->locale) {
        return;
    }
    g_pSettings->locale = name;
    // The name must already be stored, as the samples are formatted with the locale taken from the
    // record. Rebuilding a list loses its selection, which fillControls then restores from the
    // members.
    fillPictureList(PictureKind::Date);
    fillPictureList(PictureKind::Time);
    fillControls();
    repaintPreview();
}

// X and Y in pixels of the frame, each within 0 to its side.
void CAppearancePage::setPosition()
{
    const Settings& settings = *g_pSettings;
    const bool open =
        settings.clip.IsOpen() && settings.clip.FrameWidth() > 0 && settings.clip.FrameHeight() > 0;
    m_frameWidth = open ? static_cast<int>(settings.clip.FrameWidth()) : dv::kNoClipWidth;
    m_frameHeight = open ? static_cast<int>(settings.clip.FrameHeight()) : dv::kNoClipHeight;
    // The record holds the position as a fraction of the frame, so it does not depend on the
    // clip's size: x = 0.25 is pixel 180 in a frame 720 wide. The frame size is kept in members
    // because reading the fields back needs the same one.
    m_nX = static_cast<int>(m_frameWidth * settings.x);
    m_nY = static_cast<int>(m_frameHeight * settings.y);
    auto* xSpin = control<CSpinButton>(kXSpin);
    auto* ySpin = control<CSpinButton>(kYSpin);
    xSpin->setRange(0, m_frameWidth);
    ySpin->setRange(0, m_frameHeight);
    xSpin->setPosition(m_nX);
    ySpin->setPosition(m_nY);
    control<QLineEdit>(kXField)->setText(QString::number(m_nX));
    control<QLineEdit>(kYField)->setText(QString::number(m_nY));
}

void CAppearancePage::colourSwatch(CColorStatic* swatch, int colour)
{
    // The background must be set first, since the ink is chosen from it.
    swatch->m_clrBack = ColorTableEntry(colour);
    swatch->m_clrText = InkFor(swatch->m_clrBack);
}

// Carries the members to the controls and leaves the record alone; readControls is the way back. A
// member that was not updated first would put its old value back on screen.
void CAppearancePage::fillControls()
{
    control<QComboBox>(kTimeList)->setCurrentIndex(static_cast<int>(m_nTimeFormat));
    control<QComboBox>(kDateList)->setCurrentIndex(static_cast<int>(m_nDateFormat));
    control<QLineEdit>(kXField)->setText(QString::number(m_nX));
    control<QLineEdit>(kYField)->setText(QString::number(m_nY));
    control<QComboBox>(kAlignList)->setCurrentIndex(m_nAlign);
    control<QCheckBox>(kOutlineCheck)->setChecked(m_bOutline);
    control<CColorStatic>(kTextColour)->setText(m_strColor1);
    control<CColorStatic>(kOutlineColour)->setText(m_strColor2);
    control<CColorStatic>(kTextContrast)->setText(m_strContrast1);
    control<CColorStatic>(kOutlineContrast)->setText(m_strContrast2);
}

// A position field that holds no number (the user emptied it) keeps the
// position it had; a number beyond the frame is brought back inside it.
void CAppearancePage::readControls()
{
    // A combo box with nothing selected answers -1, which would turn into 4294967295 as an
    // unsigned index. max makes it 0, the "<empty>" entry.
    m_nTimeFormat =
        static_cast<uint32_t>(std::max(0, control<QComboBox>(kTimeList)->currentIndex()));
    m_nDateFormat =
        static_cast<uint32_t>(std::max(0, control<QComboBox>(kDateList)->currentIndex()));
    if (const auto x = FieldNumber(control<QLineEdit>(kXField))) {
        m_nX = ClampedToFrame(*x, m_frameWidth);
    }
    if (const auto y = FieldNumber(control<QLineEdit>(kYField))) {
        m_nY = ClampedToFrame(*y, m_frameHeight);
    }
    m_nAlign = std::max(0, control<QComboBox>(kAlignList)->currentIndex());
    m_bOutline = control<QCheckBox>(kOutlineCheck)->isChecked();
}

void CAppearancePage::repaintPreview()
{
    if (m_pPreview != nullptr) {
        m_pPreview->Repaint();
    }
}

void CAppearancePage::onPreviewClicked()
{
    // The preview can be clicked while this page has no window. Nothing is lost then, because the
    // next window takes the position from the record.
    if (window() == nullptr) {
        return;
    }
    setPosition();
}

void CAppearancePage::onOrderClicked()
{
    // Both buttons of the pair lead here, so testing one of them settles the choice.
    g_pSettings->timeup = Stored(control<QRadioButton>(kTimeFirst)->isChecked() ? Order::TimeFirst
                                                                                : Order::DateFirst);
    repaintPreview();
}

void CAppearancePage::onLinesClicked()
{
    g_pSettings->lines =
        Stored(control<QRadioButton>(kOneLine)->isChecked() ? Lines::One : Lines::Two);
    repaintPreview();
}

void CAppearancePage::onPositionChanged(bool horizontal)
{
    if (window() == nullptr) {
        return;
    }
    // An emptied field is no position: nothing changes and nobody is asked.
    if (!FieldNumber(control<QLineEdit>(horizontal ? kXField : kYField))) {
        return;
    }
    // Both fields are read, but only the axis that changed is stored, so the other fraction is not
    // replaced by one rounded to whole pixels. A typed 180 in a frame 720 wide is stored as 0.25.
    readControls();
    if (horizontal) {
        g_pSettings->x = static_cast<double>(m_nX) / m_frameWidth;
    } else {
        g_pSettings->y = static_cast<double>(m_nY) / m_frameHeight;
    }
    repaintPreview();
}

void CAppearancePage::onPicturePicked(PictureKind kind)
{
    if (window() == nullptr) {
        return;
    }
    // Reads all the controls into the members, yet only the index of the picked kind goes into the
    // record.
    readControls();
    if (kind == PictureKind::Time) {
        g_pSettings->timeformat = m_nTimeFormat;
    } else {
        g_pSettings->dateformat = m_nDateFormat;
    }
    repaintPreview();
}

void CAppearancePage::onAlignPicked()
{
    readControls();
    // activated is also sent when the user picks the entry already chosen, and that needs no
    // repaint.
    if (m_nAlign == g_pSettings->align) {
        return;
    }
    g_pSettings->align = m_nAlign;
    repaintPreview();
}

void CAppearancePage::onOutlineClicked()
{
    readControls();
    g_pSettings->drawoutline = m_bOutline ? 1 : 0;
    repaintPreview();
}

void CAppearancePage::onFontClicked()
{
    const int dpi = window()->logicalDpiY();
    // The inner window() is the page's widget, the outer one its top-level window, which becomes
    // the parent of the chooser. An empty result leaves the font as it was.
    const std::optional<QFont> chosen = m_chooseFont(window()->window(), ChooserFont(m_font, dpi));
    if (!chosen) {
        return;
    }
    const std::optional<LOGFONTA> stored = StoredFontFromChoice(m_font, *chosen, dpi);
    // Tested before anything is assigned, so a font that cannot be stored leaves both m_font and
    // the record unchanged.
    if (!stored) {
        ShowErrorBox(kStringFontNameTooLong);
        return;
    }
    m_font = *stored;
    g_pSettings->font = m_font;
    // Set on the record's copy only; m_font keeps the quality it got from the choice until
    // takeLook next reads the record.
    g_pSettings->font.lfQuality = kNonAntialiasedQuality;
    repaintPreview();
}

// Record, member and text all change together, because the connection calls fillControls right
// afterwards and that would show an old text again.
void CAppearancePage::onColourMoved(bool text, int position)
{
    auto* swatch = control<CColorStatic>(text ? kTextColour : kOutlineColour);
    (text ? g_pSettings->color1 : g_pSettings->color2) = position;
    (text ? m_nColor1 : m_nColor2) = position;
    (text ? m_strColor1 : m_strColor2) = ColourNumber(position);
    colourSwatch(swatch, position);
    swatch->setText(ColourNumber(position));
    // repaint() draws at once instead of waiting for the event loop, so the swatch keeps up with
    // the arrows.
    swatch->repaint();
    repaintPreview();
}

// Contrast is not shown on screen, so the preview stays as it is.
void CAppearancePage::onContrastMoved(bool text, int position)
{
    (text ? g_pSettings->contrast1 : g_pSettings->contrast2) = position;
    (text ? m_nContrast1 : m_nContrast2) = position;
    (text ? m_strContrast1 : m_strContrast2) = LevelPercent(position);
}

// The editor works on a copy; only OK brings it back, and then the lists are
// stored at once, not only when the program ends.
void CAppearancePage::onEditPictures(PictureKind kind)
{
    Settings& settings = *g_pSettings;
    const bool time = kind == PictureKind::Time;
    // References into the record, so the assignments after the editor closes write straight to the
    // settings.
    auto& pictures = time ? settings.timelist : settings.datelist;
    uint32_t& count = time ? settings.timecount : settings.datecount;
    CFormatListDlg editor(kind, pictures, count, window(), CaptionLocale(settings));
    // Any result but Accepted returns before the first write, so the record, the stored lists and
    // the page stay as they were.
    if (m_runEditor(editor) != QDialog::Accepted) {
        return;
    }
    pictures = editor.list();
    count = editor.count();
    settings.savePictureLists();
    // Needs the new count already in place: if the list became shorter, the chosen index is pulled
    // back to its last entry here, and fillControls then selects it.
    fillPictureList(kind);
    fillControls();
    // The chosen picture may have changed or moved, so the caption may too.
    repaintPreview();
}
