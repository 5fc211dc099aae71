// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// Offscreen's own screen is 800 x 600, smaller than the window at 100 % with a
// PAL clip. The tests get a desktop-sized first screen, and the two smaller
// ones the window must also fit on, side by side to its right.
constexpr char kOffscreenScreens[] = R"({"screens": [
    {"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Laptop", "x": 1920, "y": 0, "width": 1280, "height": 900,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Small", "x": 3200, "y": 0, "width": 1024, "height": 768,
     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

void UseOffscreenScreens()
{
    const QString path = QDir::temp().filePath(
        QStringLiteral("orlecto-ui-screens-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(kOffscreenScreens) > 0) {
        qputenv("QT_QPA_PLATFORM", QFile::encodeName(QStringLiteral("offscreen:configfile=") + path));
    }
}

}  // namespace

// Widget tests need a QApplication; without a display they use Qt's offscreen
// platform (under xvfb-run they may use the real one).
int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        UseOffscreenScreens();
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
