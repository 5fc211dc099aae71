// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform_dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Qt's own dialog on every desktop: its file list matches name filters in
// any case, which the desktops' native choosers do not promise.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const QString& startFolder,
                                            const QStringList& filters)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(startFolder);
    dialog->setNameFilters(filters);
    return dialog;
}

QString ChosenFile(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::unique_ptr<QFileDialog> MakeClipFileDialog(QWidget* parent, const QString& startFolder)
{
    // The extensions only filter the list: the clip's kind is read from
    // its bytes, so "All files" opens a clip of any name.
    auto dialog = MakeFileDialog(parent, startFolder,
                                 {QCoreApplication::translate("CSourcePage", "DV clips (*.avi *.dv *.dif *.mov *.mkv)"),
                                  QCoreApplication::translate("CSourcePage", "All files (*)")});
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    return dialog;
}

QString ChooseClipFile(QWidget* parent, const QString& startFolder)
{
    return ChosenFile(*MakeClipFileDialog(parent, startFolder));
}

std::unique_ptr<QFileDialog> MakeScriptFileDialog(QWidget* parent, const QString& startFolder)
{
    auto dialog =
        MakeFileDialog(parent, startFolder, {QCoreApplication::translate("CTargetPage", "Subtitle Script File (*.sst)")});
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return dialog;
}

QString ChooseScriptFile(QWidget* parent, const QString& startFolder)
{
    return ChosenFile(*MakeScriptFileDialog(parent, startFolder));
}

QString ExistingFolderOrHome(const std::string& folder)
{
    const QString path = QString::fromStdString(folder);
    if (!path.isEmpty() && QFileInfo(path).isDir()) {
        return path;
    }
    return QDir::homePath();
}

void ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                    const QString& text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}
