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

#include "res/dialog_templates.h"
#include "ui/about_dlg.h"
#include "ui/color_button.h"
#include "ui/color_static.h"
#include "ui/dialog_builder.h"
#include "ui/help_wnd.h"
#include "ui/resource_files.h"

namespace {

void Fill(const QWidget& dialog, std::initializer_list<std::pair<int, const char*>> texts)
{
    for (const auto& [id, text] : texts) {
        SetControlText(FindControl(dialog, id), QString::fromUtf8(text));
    }
}

void FillMain(QDialog& window, bool summary)
{
    Fill(window, {{1034, "00:12:34:05"}, {119, "18855"}});
    if (auto* half = qobject_cast<QAbstractButton*>(FindControl(window, 1009))) {
        half->setChecked(true);
    }
    if (summary) {
        FindControl(window, 1033)->show();
    }
}

void FillPage(QWidget& page, int id)
{
    switch (id) {
        case kDialogSourcePage:
            Fill(page, {{1004, "/home/photographer/Videos/Holidays 2002/Tape 07 Black Sea.avi"},
                        {1046, "720x576, 25.00 fps (PAL)"},
                        {1047, "01:02:03:04 (93079 f)"},
                        {1048, "DV Type2"}});
            break;
        case kDialogTargetPage:
            Fill(page, {{1003, "/home/photographer/DVD/Holidays 2002"}, {1005, "Tape 07"}});
            CheckRadioButton(page, 1023, 1028, 1025);
            break;
        case kDialogAppearancePage:
            FindControlAs<QComboBox>(page, 1019)->addItem(QStringLiteral("09:03:07"));
            FindControlAs<QComboBox>(page, 1015)->addItem(QStringLiteral("07.05.02"));
            CheckRadioButton(page, 1021, 1022, 1021);
            CheckRadioButton(page, 1056, 1057, 1057);
            Fill(page, {{1010, "57"},
                        {1013, "432"},
                        {1039, "100%"},
                        {1041, "67%"},
                        {1040, "3"},
                        {1042, "16"}});
            if (auto* swatch = FindControlAs<CColorStatic>(page, 1040)) {
                swatch->m_clrBack = 0x00000000;
                swatch->m_clrText = 0x00FFFFFF;
            }
            if (auto* swatch = FindControlAs<CColorStatic>(page, 1042)) {
                swatch->m_clrBack = 0x007D0000;
                swatch->m_clrText = 0x00FFFFFF;
            }
            break;
        case kDialogSummaryPage:
            Fill(page, {{1004, "/home/photographer/Videos/Holidays 2002/Tape 07 Black Sea.avi"},
                        {1046, "720x576, 25.00 fps (PAL)"},
                        {1047, "01:02:03:04 (93079 f)"},
                        {1048, "DV Type2"},
                        {1001, "/home/photographer/DVD/Holidays 2002/Tape 07.sst"},
                        {1049, "1 min."},
                        {1064, "sst, spumux, srt, vtt"},
                        {1050, "1234"},
                        {1051, "00:41:07"}});
            break;
    }
}

bool Save(QWidget& widget, const QDir& folder, const QString& name)
{
    widget.show();
    QApplication::processEvents();
    const bool saved = widget.grab().save(folder.filePath(name));
    std::printf("%s %s\n", saved ? "wrote" : "cannot write", qPrintable(folder.filePath(name)));
    return saved;
}

bool SaveMainWithPage(const QDir& folder, int pageId)
{
    QDialog window;
    BuildDialog(window, *FindDialogTemplate(kDialogMain));
    QWidget page(&window);
    const auto makeStatic = [](QWidget* parent) { return new CColorStatic(parent); };
    const CustomControl swatches[] = {
        {1039, makeStatic}, {1040, makeStatic}, {1041, makeStatic}, {1042, makeStatic}};
    BuildDialog(page, *FindDialogTemplate(pageId),
                pageId == kDialogAppearancePage ? std::span<const CustomControl>(swatches)
                                                : std::span<const CustomControl>());
    FillMain(window, pageId == kDialogSummaryPage);
    FillPage(page, pageId);
    return Save(window, folder, QStringLiteral("main_%1.png").arg(pageId));
}

bool SaveFormatList(const QDir& folder)
{
    QDialog editor;
    BuildDialog(editor, *FindDialogTemplate(kDialogFormatList));
    editor.setWindowTitle(QStringLiteral("Time Format"));
    auto* list = FindControlAs<QListWidget>(editor, 1038);
    list->addItems({QStringLiteral("HH:mm"), QStringLiteral("h:mm tt"), QStringLiteral("HH'h'mm")});
    list->setCurrentRow(1);
    Fill(editor, {{1016, "h:mm tt"}, {1045, "9:03 AM"}});
    return Save(editor, folder, QStringLiteral("format_list_112.png"));
}

bool SaveHelpPages(const QDir& folder)
{
    bool saved = true;
    for (const char* page : {"Orlecto_en.htm", "Orlecto.htm", "Format_en.htm", "Format.htm"}) {
        CHelpWnd help(nullptr);
        help.showTopic(HelpPageUrl(QString::fromLatin1(page)));
        saved = Save(help, folder, QStringLiteral("help_%1.png").arg(QLatin1String(page))) && saved;
    }
    return saved;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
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
    return saved ? 0 : 1;
}
