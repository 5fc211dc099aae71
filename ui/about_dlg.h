// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

// The About box (template 109): the About picture and the version line
// "Orlecto Version 1, 1, 2, 8". Opened modally from the main window; OK or
// Escape closes it. It has no close box and opens centred on the screen.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QString m_strVersion;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void initDialog();
};
