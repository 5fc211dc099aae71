// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_dlg.h"

#include <QPushButton>
#include <QScreen>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "ui/dialog_builder.h"
#include "ui/product_version.h"

namespace {

using namespace control_id;
using namespace control_id::about_box;

}  // namespace

// Fills a dialog from a template and shows the product version in it. The template is built first,
// because wiring OK and writing the version line both look controls up in the built dialog.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    BuildDialog(*this, *FindDialogTemplate(kDialogAbout));
    if (auto* ok = FindControlAs<QPushButton>(*this, kOk)) {
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    initDialog();
}

void CAboutDlg::initDialog()
{
    m_strVersion =
        tr("Orlecto Version %1").arg(QString::fromStdString(GetProductVersion()));
    SetControlText(FindControl(*this, kVersionLine), m_strVersion);
}

void CAboutDlg::showEvent(QShowEvent* event)
{
    // Centred on the screen, not on the main window, which may sit anywhere.
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // Moving the centre keeps the size: a 400 x 300 frame on a free area of 1920 x 1200 lands
        // at about 760, 450.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
