// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the templates as a person would look at them: nothing overlaps,
// every page fits the main window's page frame, and every text fits the
// control it is shown in, in the dialog font the program really uses.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <set>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/dialog_builder.h"

namespace {

// Checks the dialog templates as data and as built widgets: ids, bounds, overlaps and the room for
// texts. The parameterised tests run once for each template that AllDialogTemplates returns, so a
// new one in that list is covered without a change here. Two checks of fixed tables follow, one
// for texts set at run time and one for how the pages lie in the main window. ExpectTextFits does
// the measuring for both template texts and run-time texts, using the font of the built control.
std::string NameOf(const DialogTemplate& dialog)
{
    return "template " + std::to_string(dialog.id);
}

// Goes through the same conversion as the builder, so rounding counts: rows that just touch in
// dialog units share an edge in pixels as well and do not overlap.
QRect PixelRect(const DialogControl& row)
{
    return DialogUnitsToPixels(row.x, row.y, row.width, row.height);
}

// These two kinds may surround other controls, so the overlap test lets them contain a neighbour.
bool IsContainer(const DialogControl& row)
{
    return row.kind == ControlKind::Frame || row.kind == ControlKind::GroupBox;
}

class EveryTemplate : public testing::TestWithParam<const DialogTemplate*> {};

TEST_P(EveryTemplate, IdsAreUniqueAndControlsLieInsideTheDialog)
{
    const DialogTemplate& dialog = *GetParam();
    std::set<int> ids;
    for (const DialogControl& row : dialog.controls) {
        if (row.id != kNoControlId) {
            // insert() reports in second whether the id was new. Rows without an id share one
            // marker value and are left out.
            EXPECT_TRUE(ids.insert(row.id).second)
                << NameOf(dialog) << ": id " << row.id << " twice";
        }
        EXPECT_GE(row.x, 0) << row.id;
        EXPECT_GE(row.y, 0) << row.id;
        EXPECT_LE(row.x + row.width, dialog.width) << NameOf(dialog) << ": " << row.id;
        EXPECT_LE(row.y + row.height, dialog.height) << NameOf(dialog) << ": " << row.id;
    }
}

TEST_P(EveryTemplate, NoControlsOverlapExceptInsideFramesAndGroupBoxes)
{
    const DialogTemplate& dialog = *GetParam();
    const auto& rows = dialog.controls;
    for (size_t a = 0; a < rows.size(); ++a) {
        // Starting at a + 1 compares each pair once and no row with itself.
        for (size_t b = a + 1; b < rows.size(); ++b) {
            const QRect first = PixelRect(rows[a]);
            const QRect second = PixelRect(rows[b]);
            if (!first.intersects(second)) {
                continue;
            }
            // Touching a container is not enough: the other control must lie wholly inside it, so
            // one that sticks out over a frame's edge still fails.
            const bool contained = (IsContainer(rows[a]) && first.contains(second)) ||
                                   (IsContainer(rows[b]) && second.contains(first));
            EXPECT_TRUE(contained) << NameOf(dialog) << ": rows " << a << " (id " << rows[a].id
                                   << ") and " << b << " (id " << rows[b].id << ") overlap";
        }
    }
}

// The room a control leaves for its text, in pixels.
int TextRoom(const QWidget& control, const DialogControl& row)
{
    const QStyle* style = control.style();
    switch (row.kind) {
        case ControlKind::PushButton:
        case ControlKind::OwnerDrawButton:
            return control.width() - 6;
        case ControlKind::RadioButton:
            // A push-like radio button is drawn as a button without a round indicator, so it gets
            // the same room as a push button.
            if (row.style & kCsPushLike) {
                return control.width() - 6;
            }
            // The indicator and the gap beside it come from the style in use, so the room can
            // differ between styles.
            return control.width() - style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) -
                   style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
        case ControlKind::CheckBox:
            return control.width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        case ControlKind::GroupBox:
            return control.width() - 16;
        default:
            return control.width();
    }
}

// Whether text fits control: on one line where the control has room for one,
// wrapped at words where it has room for more.
void ExpectTextFits(const QWidget& control, const DialogControl& row, const QString& text,
                    const std::string& where)
{
    const QFontMetrics metrics(control.font());
    const int room = TextRoom(control, row);
    // Two full lines must fit before wrapping is assumed, and for text controls alone; a label 1.5
    // lines high is still measured as a single line.
    const bool severalLines =
        row.kind == ControlKind::Text && control.height() >= 2 * metrics.lineSpacing();
    if (severalLines) {
        // The height of 10000 leaves the wrapped text free to grow, so the result is the height it
        // needs at this width, to be compared with what the control has.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.height(), control.height())
            << where << ": \"" << text.toStdString() << "\" needs more lines";
        return;
    }
    // The text is measured as it stands in the table, so an & that marks a shortcut key adds its
    // width and makes the check slightly stricter.
    EXPECT_LE(metrics.horizontalAdvance(text), room)
        << where << ": \"" << text.toStdString() << "\" is too wide";
    // A group box shows its text as a title on its top edge, so the height of the box says nothing
    // about the fit.
    if (row.kind != ControlKind::GroupBox) {
        EXPECT_LE(metrics.height(), control.height())
            << where << ": \"" << text.toStdString() << "\" is too high";
    }
}

TEST_P(EveryTemplate, EveryTextFitsItsControl)
{
    const DialogTemplate& dialog = *GetParam();
    QWidget window;
    BuildDialog(window, dialog);
    const QObjectList children = window.children();
    size_t next = 0;
    for (const DialogControl& row : dialog.controls) {
        // Controls are created in template order, so they pair up by position.
        QWidget* control = nullptr;
        // The cast skips children that are no widgets. next lives outside the row loop, so the
        // search goes on behind the last match; a row must take its widget even if its text is not
        // checked, or later rows would be paired with the wrong control.
        while (next < size_t(children.size()) && control == nullptr) {
            control = qobject_cast<QWidget*>(children[qsizetype(next++)]);
        }
        ASSERT_NE(control, nullptr);
        if (row.text.empty() || row.kind == ControlKind::Picture ||
            row.kind == ControlKind::ComboBox) {
            continue;
        }
        // Built from pointer and length, so the text need not end in a null character.
        ExpectTextFits(*control, row,
                       QString::fromUtf8(row.text.data(), qsizetype(row.text.size())),
                       NameOf(dialog) + ", id " + std::to_string(row.id));
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryTemplate, testing::ValuesIn(AllDialogTemplates()),
                         [](const testing::TestParamInfo<const DialogTemplate*>& info) {
                             // Googletest accepts no duplicate names, so the template ids must
                             // differ from each other.
                             return "Template" + std::to_string(info.param->id);
                         });

// Texts the program puts into controls at run time, at their longest likely
// length.
struct ShownText {
    int dialog, id;
    const char* text;
};

// The long time codes and frame counts belong together at 30 frames a second: 10:59:59:29 is 39599
// seconds, times 30 plus 29, which gives 1187999.
const ShownText kShownTexts[] = {
    {kDialogAbout, 1027, "Orlecto Version 1, 1, 2, 8"},
    {kDialogMain, 1033, "S T O P"},
    {kDialogMain, 1034, "00:59:59:29"},
    {kDialogMain, 119, "1079999"},
    {kDialogSourcePage, 1046, "720x576, 25.00 fps (PAL)"},
    {kDialogSourcePage, 1047, "10:59:59:29 (1187999 f)"},
    {kDialogSourcePage, 1048, "DV Type2"},
    {kDialogSummaryPage, 1004, "/home/photographer/Videos/Holidays 2002/Tape 07 Black Sea.avi"},
    {kDialogSummaryPage, 1046, "720x480, 29.97 fps (NTSC)"},
    {kDialogSummaryPage, 1047, "10:59:59:29 (1187999 f)"},
    {kDialogSummaryPage, 1001, "/home/photographer/DVD/Holidays 2002/Subtitles Tape 07.sst"},
    {kDialogSummaryPage, 1049, "1 day"},
    {kDialogSummaryPage, 1064, "sst, spumux, srt, vtt"},
    {kDialogTargetPage, 1065, "sst, spumux, srt, vtt, chapters, dvd, iso"},
    {kDialogSummaryPage, 1064, "sst, spumux, srt, vtt, chapters, dvd, iso"},
    {kDialogSummaryPage, 1073, "writing the image 100.0%, left 00:00:00"},
    {kDialogOutputs, 1070, "31622400"},
    {kDialogSummaryPage, 1050, "123456"},
    {kDialogSummaryPage, 1051, "100:00:00"},
    {kDialogAppearancePage, 1039, "100%"},
    {kDialogAppearancePage, 1040, "16"},
    {kDialogFormatList, 1045, "Saturday, 07 May 2002 A.D."},
};

TEST(ShownTexts, FitTheirControls)
{
    for (const ShownText& shown : kShownTexts) {
        const DialogTemplate& dialog = *FindDialogTemplate(shown.dialog);
        QWidget window;
        BuildDialog(window, dialog);
        for (const DialogControl& row : dialog.controls) {
            if (row.id == shown.id) {
                // The text is measured and not set on the control; the widget supplies its font
                // and size, and the row its kind and style.
                ExpectTextFits(*FindControl(window, row.id), row, QString::fromUtf8(shown.text),
                               NameOf(dialog) + ", id " + std::to_string(row.id));
            }
        }
    }
}

TEST(PageFrame, EveryPageFitsInsideTheMainWindowsFrame)
{
    // Relies on the frame being the first row of the main template, which the next line makes sure
    // of.
    const DialogControl& frame = FindDialogTemplate(kDialogMain)->controls[0];
    ASSERT_EQ(frame.kind, ControlKind::Frame);
    // For a frame at 7, 7 of 200 x 193 units this leaves pixels 13 to 308 across and 13 to 322
    // down.
    const QRect inside = PixelRect(frame).adjusted(2, 2, -2, -2);  // the sunken edge
    for (const int id :
         {kDialogSourcePage, kDialogTargetPage, kDialogAppearancePage, kDialogSummaryPage}) {
        const DialogTemplate& page = *FindDialogTemplate(id);
        const QRect area = DialogUnitsToPixels(page.x, page.y, page.width, page.height);
        EXPECT_TRUE(inside.contains(area)) << NameOf(page);
    }
    const DialogControl* start = nullptr;
    for (const DialogControl& row : FindDialogTemplate(kDialogMain)->controls) {
        // Keeps the earlier find when a row does not match, so start stays null if no row has the
        // id.
        start = row.id == control_id::main_window::kStartButton ? &row : start;
    }
    ASSERT_NE(start, nullptr);
    const DialogTemplate& summary = *FindDialogTemplate(kDialogSummaryPage);
    // Compared in dialog units, which the conversion keeps in order: a button at 14 with height 19
    // ends at 33, so a page starting at 35 lies below it.
    EXPECT_GE(summary.y, start->y + start->height) << "the summary page sits below START";
}

}  // namespace
