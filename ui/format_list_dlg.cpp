// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/format_list_dlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/error_box.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/string_table.h"
#include "ui/dialog_builder.h"
#include "ui/help_topic.h"

namespace {

using namespace control_id;
using namespace control_id::format_list;

// Slot 0 (no time or date) and slot 1 (the built-in picture) are not edited.
constexpr uint32_t kFixedSlots = 2;

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}

}  // namespace

// Builds the controls, connects them, and only then loads the list. The pointers found here are
// used without a check, so the template must hold each of these ids with the matching kind of
// control.
CFormatListDlg::CFormatListDlg(PictureKind mode, const PictureSlots& list, uint32_t count,
                               QWidget* parent, const QLocale& locale)
    : QDialog(parent),
      m_mode(mode),
      m_locale(locale),
      m_list(list),
      // The count comes from a plain record: kept to the slots there are.
      m_count(std::clamp<uint32_t>(count, kFixedSlots, kPictureSlots))
{
    BuildDialog(*this, *FindDialogTemplate(kDialogFormatList));
    m_edit = FindControlAs<QLineEdit>(*this, kPictureEdit);
    m_listBox = FindControlAs<QListWidget>(*this, kPictureList);
    m_add = FindControlAs<QPushButton>(*this, kAddButton);
    m_update = FindControlAs<QPushButton>(*this, kUpdateButton);
    m_remove = FindControlAs<QPushButton>(*this, kRemoveButton);
    m_example = FindControlAs<QLabel>(*this, kExampleText);

    connect(m_listBox, &QListWidget::currentRowChanged, this, [this] { onSelectionChanged(); });
    connect(m_edit, &QLineEdit::textChanged, this, [this] { refreshExample(); });
    connect(m_add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(m_update, &QPushButton::clicked, this, [this] { onUpdate(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { onRemove(); });
    connect(FindControlAs<QPushButton>(*this, kHelpButton), &QPushButton::clicked, this,
            [this] { onHelp(); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { onHelp(); });
    connect(FindControlAs<QPushButton>(*this, kOk), &QPushButton::clicked, this, [this] {
        // Takes the edit field's text into m_strPicture only. A picture typed but neither added
        // nor used for an update does not get into list().
        readControls();
        accept();
    });
    connect(FindControlAs<QPushButton>(*this, kCancel), &QPushButton::clicked, this,
            &QDialog::reject);

    setWindowTitle(m_mode == PictureKind::Time ? tr("Time Format") : tr("Date Format"));
    fillListBox();
    // Adding needs a free slot; updating and removing need at least one picture of the user's own.
    m_add->setEnabled(m_count < kPictureSlots);
    m_update->setEnabled(m_count > kFixedSlots);
    m_remove->setEnabled(m_count > kFixedSlots);
}

// Copies the two strings to the widgets. A changed text makes the edit field signal, which runs
// refreshExample and so this method once more; the texts are equal by then, and the comparison
// below ends the recursion.
void CFormatListDlg::fillControls()
{
    // Setting the same text again would move the cursor of a user typing.
    if (m_edit->text() != m_strPicture) {
        m_edit->setText(m_strPicture);
    }
    m_example->setText(m_strExample);
}

void CFormatListDlg::readControls()
{
    m_strPicture = m_edit->text();
}

// The box is refilled from the slots; the entry that was selected stays
// selected, or the last one when it is gone. Filling is not the user's
// selection, so the box tells nobody.
void CFormatListDlg::fillListBox()
{
    // An empty box, as on the first fill, selects its first entry.
    const int remembered = m_listBox->count() > 0 ? m_listBox->currentRow() : 0;
    const QSignalBlocker quiet(m_listBox);
    m_listBox->clear();
    for (uint32_t n = kFixedSlots; n < m_count; ++n) {
        m_listBox->addItem(QString::fromStdString(m_list[n]));
    }
    const int entries = m_listBox->count();
    if (entries == 0) {
        return;
    }
    // No selection (-1) is beyond the end as well.
    const bool beyondEnd = remembered < 0 || remembered >= entries;
    m_listBox->setCurrentRow(beyondEnd ? entries - 1 : remembered);
    // The blocked signals keep onSelectionChanged from running, so its work is done here.
    m_strPicture = m_listBox->currentItem()->text();
    fillControls();
    // Called even though a changed text has already refreshed the example: when the edit field
    // held the same text, no signal came.
    refreshExample();
}

// Takes the text from the edit field and formats the sample moment with it. A picture that cannot
// be formatted gives an empty example line and no error box, since this runs on each change while
// the user types.
void CFormatListDlg::refreshExample()
{
    readControls();
    m_strExample = QString::fromStdString(
        FormatSample(m_mode, ToUtf8(m_strPicture), m_locale).value_or(std::string()));
    fillControls();
}

// Checks a picture before onAdd or onUpdate stores it, the length first. A refusal shows its own
// error box and leaves the list as it was.
bool CFormatListDlg::tryPicture(const QString& picture) const
{
    const std::string text = ToUtf8(picture);
    if (!FitsPictureSlot(text)) {
        ShowErrorBox(kStringPictureTooLong);
        return false;
    }
    // A picture that gives an empty or blank caption is refused as well: it
    // would put subpictures without a visible text on the disc.
    const std::optional<std::string> sample = FormatSample(m_mode, text, m_locale);
    if (!sample || QString::fromStdString(*sample).trimmed().isEmpty()) {
        ShowErrorBox(kStringInvalidPicture);
        return false;
    }
    return true;
}

// The row of the current entry, or -1 for none. Adding kFixedSlots to a row gives its slot in
// m_list.
int CFormatListDlg::selection() const
{
    return m_listBox->currentItem() != nullptr ? m_listBox->currentRow() : -1;
}

// Loads the current entry into the edit field, replacing what was typed there, and refreshes the
// example.
void CFormatListDlg::onSelectionChanged()
{
    if (m_listBox->count() == 0 || m_listBox->currentItem() == nullptr) {
        return;
    }
    m_strPicture = m_listBox->currentItem()->text();
    fillControls();
    refreshExample();
}

// Appends the edit field's picture as a new entry. The box has m_count - kFixedSlots rows, so the
// row count leads to the first free slot: with 3 entries m_count is 5, and the picture goes to
// slot 3 + 2 = 5.
void CFormatListDlg::onAdd()
{
    if (m_count >= kPictureSlots) {
        return;
    }
    readControls();
    if (!tryPicture(m_strPicture)) {
        return;
    }
    const int entries = m_listBox->count();
    m_list[static_cast<size_t>(entries) + kFixedSlots] = ToUtf8(m_strPicture);
    {
        // The edit field already shows this picture, so the selection handler has nothing to load.
        const QSignalBlocker quiet(m_listBox);
        m_listBox->addItem(m_strPicture);
        m_listBox->setCurrentRow(entries);
    }
    ++m_count;
    m_add->setEnabled(m_count < kPictureSlots);
    m_update->setEnabled(true);
    m_remove->setEnabled(true);
}

void CFormatListDlg::onUpdate()
{
    if (m_count <= kFixedSlots) {
        return;
    }
    readControls();
    const int selected = selection();
    // The selection is tested first, so that without one no error box appears.
    if (selected < 0 || !tryPicture(m_strPicture)) {
        return;
    }
    m_list[static_cast<size_t>(selected) + kFixedSlots] = ToUtf8(m_strPicture);
    const QSignalBlocker quiet(m_listBox);
    m_listBox->item(selected)->setText(m_strPicture);
    m_listBox->setCurrentRow(selected);
}

// Takes the selected entry out of the box and its slot out of m_list, keeping rows and slots in
// step. Signals stay blocked until both agree and a new row is selected.
void CFormatListDlg::onRemove()
{
    const int selected = selection();
    if (m_count <= kFixedSlots || selected < 0) {
        return;
    }
    {
        const QSignalBlocker quiet(m_listBox);
        // takeItem hands the item over to the caller, who must delete it.
        delete m_listBox->takeItem(selected);
    }
    // Closes the gap. Removing row 1 of 3 with m_count 5 copies slot 4 to slot 3, then clears slot
    // 4 and lowers m_count to 4.
    for (size_t slot = static_cast<size_t>(selected) + kFixedSlots; slot + 1 < m_count; ++slot) {
        m_list[slot] = m_list[slot + 1];
    }
    m_list[m_count - 1].clear();
    --m_count;
    // With no entry left the edit field keeps its text, which can be added again.
    if (m_count == kFixedSlots) {
        m_update->setEnabled(false);
        m_remove->setEnabled(false);
    } else {
        const int entries = m_listBox->count();
        {
            const QSignalBlocker quiet(m_listBox);
            // The entry that moved up into the removed row is selected, or the new last one when
            // the last was removed.
            m_listBox->setCurrentRow(selected < entries ? selected : entries - 1);
        }
        // Called by hand, because the selection above was made with signals blocked.
        onSelectionChanged();
    }
    m_add->setEnabled(true);
}

void CFormatListDlg::onHelp()
{
    ShowHelpTopic(this, kHelpFormat);
}
