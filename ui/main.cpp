#include <QApplication>
#include <QLabel>

#include "orlecto_version.h"

// Placeholder start-up until the main window is built: shows the version so
// that scripts/run has something to start.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Orlecto %1\nThe main window is not built yet.")
                     .arg(QStringLiteral(ORLECTO_VERSION_TEXT)));
    label.setMargin(24);
    label.setWindowTitle(QStringLiteral("Orlecto"));
    label.show();
    return app.exec();
}
