// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class QFileDialog;
class QWidget;

// The platform dialogs the pages open, each behind a function that tests
// replace with a chosen answer.

// Answers the chosen file's path, or an empty text when the user cancelled.
using FileChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;

// The clip chooser: "DV clips (*.avi *.dv *.dif *.mov *.mkv)" and "All
// files (*)", an existing file. The patterns match the extension in any
// case, since camcorder software writes *.AVI.
std::unique_ptr<QFileDialog> MakeClipFileDialog(QWidget* parent, const QString& startFolder);
QString ChooseClipFile(QWidget* parent, const QString& startFolder);

// The script chooser: "Subtitle Script File (*.sst)", asking before an
// existing file is replaced.
std::unique_ptr<QFileDialog> MakeScriptFileDialog(QWidget* parent, const QString& startFolder);
QString ChooseScriptFile(QWidget* parent, const QString& startFolder);

// folder when it is an existing folder, else the user's home folder.
QString ExistingFolderOrHome(const std::string& folder);

using MessageBoxShower = std::function<void(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text)>;

// A modal message box owned by parent with one OK button.
void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                    const QString& text);
