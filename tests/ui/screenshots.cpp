// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures of the dialogs for a person to look at: the About box, the
// format list editor, the main window with each of its pages inside, filled
// with texts of the longest likely kind, and the top of every help page.
//   ui_screenshots FOLDER
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <cstdio>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/about_dlg.h"
#include "ui/color_button.h"
#include "ui/color_static.h"
#include "ui/dialog_builder.h"
#include "ui/help_wnd.h"
#include "ui/resource_files.h"

namespace appearance = control_id::appearance_page;
namespace editor_ids = control_id::format_list;
namespace main_ids = control_id::main_window;
namespace source = control_id::source_page;
namespace summary = control_id::summary_page;
namespace target = control_id::target_page;

namespace {

// Builds dialogs, puts fixed sample texts into their controls and saves a grab of each as a PNG in
// the folder named on the command line. The main window, its pages and the format list editor are
// plain widgets laid out from their templates, so their texts are set here by control id; the
// About box and the help window are the program's own classes. Every picture goes through Save,
// which shows, renders and writes the widget. Results are combined so that one failure leaves the
// remaining pictures to be written but still makes the exit code 1.
void Fill(const QWidget& dialog, std::initializer_list<std::pair<int, const char*>> texts)
{
    for (const auto& [id, text] : texts) {
        SetControlText(FindControl(dialog, id), QString::fromUtf8(text));
    }
}

void FillMain(QDialog& window, bool summary)
{
    // The two boxes agree at 25 fps: 00:12:34:05 is 754 seconds, and 754 * 25 + 5 = 18855.
    Fill(window, {{main_ids::kTimecodeBox, "00:12:34:05"}, {main_ids::kFrameBox, "18855"}});
    if (auto* half =
            qobject_cast<QAbstractButton*>(FindControl(window, main_ids::kHalfScaleButton))) {
        half->setChecked(true);
    }
    // Calling show() on a child of a window not yet shown only clears its hidden state; the button
    // appears when Save shows the window.
    if (summary) {
        FindControl(window, main_ids::kStartButton)->show();
    }
}

// An id without a case leaves the page as its template built it. The samples tell one story across
// the pages: the summary repeats the clip of the source page and joins the folder and name of the
// target page.
void FillPage(QWidget& page, int id)
{
    switch (id) {
        case kDialogSourcePage:
            // The frame count matches the timecode at 25 fps: 01:02:03:04 is 3723 seconds, and
            // 3723 * 25 + 4 = 93079.
            Fill(page, {{source::kPathField,
                         "/home/photographer/Videos/Holidays 2002/Tape 07 Black Sea.avi"},
                        {source::kFormatText, "720x576, 25.00 fps (PAL)"},
                        {source::kDurationText, "01:02:03:04 (93079 f)"},
                        {source::kTypeText, "DV Type2"}});
            break;
        case kDialogTargetPage:
            Fill(page, {{target::kFolderField, "/home/photographer/DVD/Holidays 2002"},
                        {target::kPatternField, "Tape 07"}});
            CheckRadioButton(page, target::kOneSecond, target::kOneDay, target::kOneMinute);
            break;
        case kDialogAppearancePage:
            // Qt makes the first item added to an empty combo box the current one, so the sample
            // shows without being selected.
            FindControlAs<QComboBox>(page, appearance::kTimeList)
                ->addItem(QStringLiteral("09:03:07"));
            FindControlAs<QComboBox>(page, appearance::kDateList)
                ->addItem(QStringLiteral("07.05.02"));
            CheckRadioButton(page, appearance::kTimeFirst, appearance::kDateFirst,
                             appearance::kTimeFirst);
            CheckRadioButton(page, appearance::kOneLine, appearance::kTwoLines,
                             appearance::kTwoLines);
            Fill(page, {{appearance::kXField, "57"},
                        {appearance::kYField, "432"},
                        {appearance::kTextContrast, "100%"},
                        {appearance::kOutlineContrast, "67%"},
                        {appearance::kTextColour, "3"},
                        {appearance::kOutlineColour, "16"}});
            // Finds a swatch only if the page was built with the custom controls that
            // SaveMainWithPage passes for this page.
            if (auto* swatch = FindControlAs<CColorStatic>(page, appearance::kTextColour)) {
                swatch->m_clrBack = 0x00000000;
                swatch->m_clrText = 0x00FFFFFF;
            }
            if (auto* swatch = FindControlAs<CColorStatic>(page, appearance::kOutlineColour)) {
                swatch->m_clrBack = 0x007D0000;
                swatch->m_clrText = 0x00FFFFFF;
            }
            break;
        case kDialogSummaryPage:
            Fill(page, {{summary::kSourceText,
                         "/home/photographer/Videos/Holidays 2002/Tape 07 Black Sea.avi"},
                        {summary::kFormatText, "720x576, 25.00 fps (PAL)"},
                        {summary::kDurationText, "01:02:03:04 (93079 f)"},
                        {summary::kTypeText, "DV Type2"},
                        {summary::kTargetText, "/home/photographer/DVD/Holidays 2002/Tape 07.sst"},
                        {summary::kStepText, "1 min."},
                        {summary::kOutputsText, "sst, spumux, srt, vtt"},
                        {summary::kSubpicturesText, "1234"},
                        {summary::kElapsedText, "00:41:07"}});
            break;
    }
}

// The folder must already exist, since saving a pixmap creates no directories; a picture of the
// same name is overwritten.
bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    widget.show();
    // No event loop runs in this program, so the events that showing the widget has queued are
    // handled here, before the grab.
    QApplication::processEvents();
    const bool saved = widget.grab().save(folder.filePath(name));
    std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(folder.filePath(name)));
    return saved;
}

bool SaveMainWithPage(const QDir& folder, int pageId)
{
    QDialog window;
    BuildDialog(window, *FindDialogTemplate(kDialogMain));
    // A child of window, so it is shown and grabbed with it. Being declared after window, it is
    // destroyed first and leaves its parent's child list; in the other order window would try to
    // delete an object on the stack.
    QWidget page(&window);
    // The parent owns the new control and deletes it.
    const auto makeStatic = [](QWidget* parent) { return new CColorStatic(parent); };
    const CustomControl swatches[] = {{appearance::kTextContrast, makeStatic},
                                      {appearance::kTextColour, makeStatic},
                                      {appearance::kOutlineContrast, makeStatic},
                                      {appearance::kOutlineColour, makeStatic}};
    // Both arms name the span type because an array and an empty span have no common type of their
    // own for the conditional.
    BuildDialog(page, *FindDialogTemplate(pageId),
                pageId == kDialogAppearancePage ? std::span<const CustomControl>(swatches)
                                                : std::span<const CustomControl>());
    FillMain(window, pageId == kDialogSummaryPage);
    FillPage(page, pageId);
    // The page's id in the name keeps the four pictures from overwriting one another.
    return Save(window, folder, QStringLiteral("main_%1.png").arg(pageId));
}

bool SaveFormatList(const QDir& folder)
{
    QDialog editor;
    BuildDialog(editor, *FindDialogTemplate(kDialogFormatList));
    editor.setWindowTitle(QStringLiteral("Time Format"));
    auto* list = FindControlAs<QListWidget>(editor, editor_ids::kPictureList);
    list->addItems({QStringLiteral("HH:mm"), QStringLiteral("h:mm tt"), QStringLiteral("HH'h'mm")});
    // Row 1 is the second picture, "h:mm tt", the same one the edit field and the example show
    // below.
    list->setCurrentRow(1);
    Fill(editor, {{editor_ids::kPictureEdit, "h:mm tt"}, {editor_ids::kExampleText, "9:03 AM"}});
    return Save(editor, folder, QStringLiteral("format_list_112.png"));
}

bool SaveHelpPages(const QDir& folder)
{
    bool saved = true;
    for (const char* page : {"Orlecto_en.htm", "Orlecto.htm", "Format_en.htm", "Format.htm"}) {
        CHelpWnd help(nullptr);
        help.showTopic(HelpPageUrl(QString::fromLatin1(page)));
        // Save stands left of && so that it runs even after an earlier failure. The page's
        // extension stays in the name, as in help_Format.htm.png.
        saved = Save(help, folder, QStringLiteral("help_%1.png").arg(QLatin1String(page))) && saved;
    }
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Checked after QApplication is made because that takes Qt's own options out of argc and argv,
    // leaving only FOLDER to count.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool saved = true;
    for (const int page :
         {kDialogSourcePage, kDialogTargetPage, kDialogAppearancePage, kDialogSummaryPage}) {
        saved = SaveMainWithPage(folder, page) && saved;
    }
    saved = SaveFormatList(folder) && saved;
    saved = SaveHelpPages(folder) && saved;
    CAboutDlg about;
    saved = Save(about, folder, QStringLiteral("about_109.png")) && saved;
    // 0 means every picture was written, 1 that at least one was not; 2 above is for wrong usage.
    return saved ? 0 : 1;
}
