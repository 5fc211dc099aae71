// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QUrl>

// The program's numbered picture and sound resources (res/resource_ids.h),
// compiled in as Qt resources. An unknown number gives a null result.
QIcon LoadIconResource(int number);
QPixmap LoadBitmapResource(int number);
QUrl WaveResourceUrl(int number);

// A help page compiled into the program, by its file name ("Orlecto_en.htm").
QUrl HelpPageUrl(const QString& page);
