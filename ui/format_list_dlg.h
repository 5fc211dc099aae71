// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <string>

#include "settings/settings_values.h"
#include "ui/picture_sample.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The editor of one picture list (template 112): the user's own pictures,
// slots 2 to count - 1 of a copy of the list, each tried on the sample moment
// before it is taken. The caller reads list() and count() back after OK;
// nothing reaches the settings record before that.
class CFormatListDlg : public QDialog {
    Q_OBJECT

public:
    using PictureSlots = std::array<std::string, kPictureSlots>;

    // Names of days and months in the examples come from locale.
    CFormatListDlg(PictureKind mode, const PictureSlots& list, uint32_t count,
                   QWidget* parent = nullptr, const QLocale& locale = QLocale::system());

    const PictureSlots& list() const { return m_list; }
    uint32_t count() const { return m_count; }

    // The dialog's data: the edit field's picture and the example line.
    QString m_strPicture;
    QString m_strExample;

private:
    void fillControls();
    void readControls();
    void fillListBox();
    void refreshExample();
    bool tryPicture(const QString& picture) const;
    int selection() const;

    void onSelectionChanged();
    void onAdd();
    void onUpdate();
    void onRemove();
    void onHelp();

    PictureKind m_mode;
    QLocale m_locale;
    PictureSlots m_list;
    uint32_t m_count;

    QLineEdit* m_edit;
    QListWidget* m_listBox;
    QPushButton* m_add;
    QPushButton* m_update;
    QPushButton* m_remove;
    QLabel* m_example;
};
