// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resource_files.h"

#include "res/resource_ids.h"

// Turns resource numbers and help page names into paths and URLs of compiled-in Qt resources; a
// number that matches no constant gets an empty icon, pixmap or URL.
QIcon LoadIconResource(int number)
{
    QIcon icon;
    if (number == kIconProgram) {
        for (const char* size : {"16", "32", "48"}) {
            // Each pass adds one more size to the same icon.
            icon.addFile(QStringLiteral(":/icon/orlecto_%1.png").arg(QLatin1String(size)));
        }
    }
    return icon;
}

QPixmap LoadBitmapResource(int number)
{
    if (number == kBitmapAbout) {
        return QPixmap(QStringLiteral(":/bitmap/about.bmp"));
    }
    return {};
}

QUrl WaveResourceUrl(int number)
{
    if (number == kWaveFinished) {
        return QUrl(QStringLiteral("qrc:/sound/finished.wav"));
    }
    return {};
}

QUrl HelpPageUrl(const QString& page)
{
    return QUrl(QStringLiteral("qrc:/help/") + page);
}
