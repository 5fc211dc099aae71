// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdio>

#include "res/resource_ids.h"
#include "ui/command_line.h"
#include "ui/resource_files.h"
#include "ui/subtitle_app.h"
#include "ui/ui_translations.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitNoDisplay = 1;
constexpr int kExitUsage = 2;

QStringList RawArguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

}  // namespace

// orlecto [CLIP]
int main(int argc, char** argv)
{
    // Help and the version need no display, and without one Qt would abort.
    const QStringList raw = RawArguments(argc, argv);
    const WindowArguments early = EarlyWindowArguments(raw);
    if (early.action != WindowArguments::Action::Run) {
        std::printf("%s\n", qPrintable(early.message));
        return kExitSuccess;
    }
    if (!HasDisplay(raw)) {
        std::fprintf(stderr, "%s\n", qPrintable(NoDisplayMessage()));
        return kExitNoDisplay;
    }
    QApplication app(argc, argv);
    // Before any window: every text is looked up as the window is made.
    const CTranslations translations(UserLanguages(), ProgramTranslationFolders());
    const WindowArguments arguments = ParseWindowArguments(QApplication::arguments());
    if (arguments.action == WindowArguments::Action::UsageError) {
        std::fprintf(stderr, "%s\n", qPrintable(arguments.message));
        return kExitUsage;
    }
    QApplication::setWindowIcon(LoadIconResource(kIconProgram));
    CSubtitleApp theApp;
    return theApp.run(ClipPathBytes(arguments, argc, argv));
}
