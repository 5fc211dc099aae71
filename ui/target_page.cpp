// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/target_page.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <array>
#include <filesystem>
#include <system_error>

#include "job/output_formats.h"
#include "job/target_names.h"
#include "job/target_path.h"
#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/string_table.h"
#include "settings/choices.h"
#include "settings/clock_choices.h"
#include "settings/settings.h"
#include "ui/outputs_dlg.h"
#include "ui/recording_clock_dlg.h"
#include "ui/translated_text.h"

namespace {

using namespace control_id::target_page;

// The step each radio button stands for.
struct StepRadio {
    int id;
    Step step;
};
// The one table behind three steps: initPage connects these buttons, RadioOfStep turns a stored
// step into a button, and onStepClicked turns a checked button into a step. fillControls also
// names the first and last id as the ends of the group.
constexpr std::array<StepRadio, 3> kStepRadios{{
    {kOneSecond, Step::Second},
    {kOneMinute, Step::Minute},
    {kOneDay, Step::Day},
}};

// The macro only marks the text for the translation tools; applyTarget looks it up, under the same
// context, when it shows the box.
constexpr const char* kFolderNotEmpty = QT_TRANSLATE_NOOP(
    "CTargetPage",
    "Folder not empty!\nAs a result of work of the program very many files will be "
    "created.\nIt is recommended to choose an empty folder or to create new.");

// Gives 0 when the stored step belongs to none of the radio buttons.
int RadioOfStep(int32_t stored)
{
    for (const StepRadio& radio : kStepRadios) {
        if (Stored(radio.step) == stored) {
            return radio.id;
        }
    }
    return 0;
}

QString ErrorCaption()
{
    return TableText(kStringErrorCaption);
}

// A control that is missing, or is not a button, counts as unchecked.
bool IsChecked(const QWidget& page, int id)
{
    auto* radio = FindControlAs<QAbstractButton>(page, id);
    return radio != nullptr && radio->isChecked();
}

}  // namespace

bool isFolderEmpty(const std::string& folder)
{
    // With an error code the constructor reports a folder it cannot open here instead of throwing.
    std::error_code error;
    std::filesystem::directory_iterator names(folder, error);
    if (error) {
        return true;
    }
    // The listing never holds "." and ".."; other dot-names count as they
    // always have: as nothing.
    for (const auto& entry : names) {
        // Looks at the first character only: a folder with just ".git" in it counts as empty, one
        // with "a.txt" does not.
        if (entry.path().filename().string().rfind('.', 0) != 0) {
            return false;
        }
    }
    return true;
}

// The default runner is set here because exec() needs the dialog's full type, which the header
// only declares.
CTargetPage::CTargetPage()
    : CPage(kDialogTargetPage), m_runClockDialog([](CRecordingClockDlg& dialog) { dialog.exec(); })
{
}

// Each connection has the page's widget as its context, so it ends when that widget is destroyed.
// A control that the template lacks is passed over.
void CTargetPage::initPage(QWidget& page)
{
    if (auto* choose = FindControlAs<QPushButton>(page, kChooseButton)) {
        QObject::connect(choose, &QPushButton::clicked, &page, [this] { onChooseTarget(); });
    }
    for (const StepRadio& step : kStepRadios) {
        if (auto* radio = FindControlAs<QAbstractButton>(page, step.id)) {
            QObject::connect(radio, &QAbstractButton::clicked, &page, [this] { onStepClicked(); });
        }
    }
    if (auto* outputs = FindControlAs<QPushButton>(page, kOutputsButton)) {
        QObject::connect(outputs, &QPushButton::clicked, &page, [this] { onOutputsButton(); });
    }
    if (auto* clock = FindControlAs<QPushButton>(page, kClockButton)) {
        QObject::connect(clock, &QPushButton::clicked, &page, [this] { onRecordingClock(); });
    }
    fillControls();
}

// Shows what the settings hold now; the page keeps no copy of its own, so each change to them made
// here is followed by this call, except a step click, which the button shows already.
void CTargetPage::fillControls()
{
    QWidget* page = window();
    if (page == nullptr) {
        return;
    }
    CheckRadioButton(*page, kOneSecond, kOneDay, RadioOfStep(g_pSettings->step));
    SetControlText(FindControl(*page, kFolderField),
                   QString::fromStdString(g_pSettings->targetdir));
    SetControlText(FindControl(*page, kPatternField), QString::fromStdString(g_pSettings->pattern));
    SetControlText(FindControl(*page, kClockLine),
                   QString::fromStdString(ClockChoicesText(*g_pSettings)));
    SetControlText(FindControl(*page, kOutputsLine), OutputsLine(g_pSettings->formats));
}

void CTargetPage::onOutputsButton()
{
    COutputsDlg dialog(*g_pSettings, window());
    // No runner is set by default, and calling an empty std::function would throw, so exec() is
    // the fallback.
    const int answer = m_runOutputs ? m_runOutputs(dialog) : dialog.exec();
    if (answer == QDialog::Accepted) {
        dialog.apply(*g_pSettings);
        fillControls();
    }
}

void CTargetPage::onRecordingClock()
{
    // The callback captures this local pointer and not the page. Without a preview the dialog gets
    // frame 0 and the callback does nothing.
    CPreviewWnd* preview = m_pPreview;
    CRecordingClockDlg dialog(
        *g_pSettings, g_pSettings->clip, preview != nullptr ? preview->Frame() : 0,
        [preview] {
            if (preview != nullptr) {
                preview->ClockChanged();
                preview->Repaint();
            }
        },
        window());
    m_runClockDialog(dialog);
    // The runner returns no answer, so the clock line is refreshed however the dialog was closed.
    fillControls();
}

// One handler serves all the radio buttons: it asks which one is checked rather than which one
// sent the click. If none is, the stored step stays.
void CTargetPage::onStepClicked()
{
    QWidget* page = window();
    if (page == nullptr) {
        return;
    }
    for (const StepRadio& radio : kStepRadios) {
        if (IsChecked(*page, radio.id)) {
            g_pSettings->step = Stored(radio.step);
            return;
        }
    }
}

void CTargetPage::onChooseTarget()
{
    const QString chosen = m_chooseFile(window(), ExistingFolderOrHome(g_pSettings->targetdir));
    // An empty answer from the chooser leaves the target as it was.
    if (!chosen.isEmpty()) {
        applyTarget(chosen);
    }
}

// Both checks come before the first write to the settings, so the folder and the pattern change
// together or not at all.
bool CTargetPage::applyTarget(const QString& chosen)
{
    const std::optional<TargetPath> target = TargetFromScriptPath(chosen.toStdString());
    if (!target) {
        return false;
    }
    if (const std::string problem = TargetNameProblem(target->folder, target->pattern);
        !problem.empty()) {
        m_showMessage(window(), QMessageBox::Critical, ErrorCaption(),
                      QString::fromStdString(problem));
        return false;
    }
    g_pSettings->targetdir = target->folder;
    g_pSettings->pattern = target->pattern;
    fillControls();
    // The new target is already stored at this point, so the warning does not undo it and the
    // result is still true.
    if (!isFolderEmpty(target->folder)) {
        m_showMessage(window(), QMessageBox::Warning,
                      QCoreApplication::translate("CTargetPage", "Warning!"),
                      QCoreApplication::translate("CTargetPage", kFolderNotEmpty));
    }
    // Only a target that was taken gets this far, so a refused path sends no message.
    if (m_pOwner != nullptr) {
        m_pOwner->post(WM_TARGET_CHANGED, 0, 0);
    }
    return true;
}
