// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "ui/page.h"
#include "ui/platform_dialogs.h"

class COutputsDlg;
class CPreviewWnd;
class CRecordingClockDlg;
class MessageTarget;

// True when folder holds no name that does not begin with a dot; a folder
// that does not exist or cannot be read counts as empty.
bool isFolderEmpty(const std::string& folder);

// The second page (template 114): the user picks the script file to create,
// which fixes the target folder and the file-name pattern, and the step. A
// target taken is reported to the owner with WM_TARGET_CHANGED.
class CTargetPage : public CPage {
public:
    CTargetPage();

    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    void SetMessageBox(MessageBoxShower shower) { m_showMessage = std::move(shower); }
    // The preview whose frame "Set from this frame" reads and which the
    // recording clock's dialog repaints; none in a page without a window.
    void SetPreview(CPreviewWnd* preview) { m_pPreview = preview; }
    // Runs the recording clock's dialog (exec; tests answer it themselves).
    using ClockDialogRunner = std::function<void(CRecordingClockDlg& dialog)>;
    void SetClockDialogRunner(ClockDialogRunner runner) { m_runClockDialog = std::move(runner); }

    // "Target ...": the chooser, then applyTarget with its answer.
    void onChooseTarget();
    // Takes the folder and the pattern of the chosen script path. A path that
    // gives no file name, or names the job could not write, changes nothing
    // (the latter with a box that says why); a folder that is not empty is
    // only warned about.
    bool applyTarget(const QString& chosen);
    // A step radio was clicked.
    void onStepClicked();
    // "Outputs ...": the outputs dialog on the settings' choices; after OK
    // they become the settings' and the line shows them.
    void onOutputsButton();

    // How the outputs dialog is run: exec() in the program, a chosen answer
    // in tests.
    using OutputsRunner = std::function<int(COutputsDlg& dialog)>;
    void SetOutputsRunner(OutputsRunner runner) { m_runOutputs = std::move(runner); }
    // "Recording clock ...": the dialog, then the line that says what is set.
    void onRecordingClock();

    // Set by the main window before it creates the page.
    MessageTarget* m_pOwner = nullptr;

protected:
    void initPage(QWidget& page) override;

private:
    void fillControls();

    FileChooser m_chooseFile = ChooseScriptFile;
    MessageBoxShower m_showMessage = ShowMessageBox;
    CPreviewWnd* m_pPreview = nullptr;
    ClockDialogRunner m_runClockDialog;
    OutputsRunner m_runOutputs;
};
