#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "ui/about_dlg.h"
#include "ui/dialog_builder.h"
#include "ui/gui_error_box.h"
#include "ui/help_topic.h"
#include "ui/resource_files.h"

namespace {

constexpr int kHelpButton = 9;
constexpr int kAboutButton = 4;
constexpr int kExitButton = 1050;

void Connect(QDialog& window, int id, std::function<void()> action)
{
    if (auto* button = FindControlAs<QPushButton>(window, id)) {
        QObject::connect(button, &QPushButton::clicked, &window, std::move(action));
    }
}

}  // namespace

// Start-up until the main window class is built: the main window's template
// with its Help, About and Exit buttons working, the pages still empty.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GuiErrorBoxHandler errorBoxes;
    QApplication::setWindowIcon(LoadIconResource(kIconProgram));

    QDialog window;
    BuildDialog(window, *FindDialogTemplate(kDialogMain));
    Connect(window, kHelpButton, [&window] { ShowHelpTopic(&window, kHelpMain); });
    Connect(window, kAboutButton, [&window] {
        CAboutDlg about(&window);
        about.exec();
    });
    Connect(window, kExitButton, [&window] { window.close(); });
    window.show();
    return app.exec();
}
