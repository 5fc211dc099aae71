// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "job/processing.h"
#include "platform/message_target.h"
#include "ui/appearance_page.h"
#include "ui/job_reports.h"
#include "ui/page.h"
#include "ui/run_end.h"
#include "ui/source_page.h"
#include "ui/summary_page.h"
#include "ui/target_page.h"

class CColorButton;
class CPreviewWnd;
class QFrame;
class QLineEdit;
class QPushButton;
class QSlider;
class QSoundEffect;
class QTimer;

// The program's one window (template 102): the four pages of the wizard on
// the left, stepped through with Prev and Next; the preview of the current
// frame with its slider, zoom buttons, timecode and frames boxes on the
// right; START/STOP on the summary page, which runs the scan job on its
// worker thread. Every report of the pages, the preview and the job arrives
// as a window message (platform/window_messages.h).
class CMainDlg : public QDialog, public MessageTarget {
    Q_OBJECT

public:
    // Starts the job's thread; false when none could be made.
    using JobStarter = std::function<bool(CProcessing& job)>;

    // During a run the preview shows a new frame at most this often (ten a
    // second): as often as a person reads a changing picture, and seldom
    // enough that its decode and paint (about 2 ms each time at half size)
    // keep the GUI thread's share of a one-second-step run well below a
    // tenth of one core.
    static constexpr int kJobPreviewIntervalMs = 100;

    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    // Posts a window message to this window; safe from any thread.
    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override;

    // Replaces what the end of a job plays (the completion sound).
    void SetCompletionSound(std::function<void()> play) { m_playCompletionSound = std::move(play); }
    void SetJobStarter(JobStarter starter) { m_startJob = std::move(starter); }

    void UpdateLayout();
    void ShowPage(int index);
    void HidePage(int index);

    // Derived from the page and the settings record, never stored.
    bool canGoNext() const;
    bool canGoPrev() const;

    // The controls, for the pages and for a look from outside.
    CColorButton* m_btnStart = nullptr;
    QPushButton* m_btnPrev = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnExit = nullptr;
    QPushButton* m_btnHelp = nullptr;
    QPushButton* m_btnAbout = nullptr;
    QPushButton* m_btnFull = nullptr;  // 100%
    QPushButton* m_btnHalf = nullptr;  // 50%
    QSlider* m_slider = nullptr;
    QLineEdit* m_editTimecode = nullptr;
    QLineEdit* m_editFrame = nullptr;
    QFrame* m_previewEdge = nullptr;  // the preview's one-pixel edge
    CPreviewWnd* m_preview = nullptr;

    QString m_strTimecode = QStringLiteral("00:00:00:00");
    int32_t m_nFrame = 0;
    QFont m_fontButton;
    int m_bHalfScale = 1;
    // The job's receiver; declared before the job, so it outlives it.
    JobReports m_reports{this};
    std::unique_ptr<CProcessing> m_pJob;
    int m_nPage = -1;

    CSourcePage m_pageSource;
    CTargetPage m_pageTarget;
    CAppearancePage m_pageAppearance;
    CSummaryPage m_pageSummary;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Enter presses only the focused button: the window has no default one.
    void keyPressEvent(QKeyEvent* event) override;
    // Escape, and the end of every close: nothing during a run.
    void reject() override;

private:
    enum class PendingClose { None, CloseRequest };

    void initDialog();
    void findControls();
    void connectControls();
    void createPreview();
    void createButtonFont();
    void updateButtons();
    void showPositionFields();
    void fitOnScreen(const QSize& frame);
    QWidget* pageWindow(int index) const;
    void showPageControls(const QWidget* focusBefore);
    void updateTabOrder(QWidget* page);
    void focusFirstOfPage(QWidget* page);

    // One handler per window message, in the order of their numbers.
    void dispatch(unsigned message, uintptr_t wParam, intptr_t lParam);
    void onClipOpened();
    void onTargetChanged();
    void onScanPosition(uintptr_t showInPreview, intptr_t frame);
    void onSubpictureDone(uintptr_t number);
    void onScanElapsed(uintptr_t startClock);
    void onJobStage(uintptr_t stage, intptr_t thousandths);
    void onScanFinished();
    void onPreviewClick(uintptr_t x, intptr_t y);

    void onJobReports();
    void onReadyForReports();
    void requestJobFrame(uint32_t frame);
    void showJobFrame();
    void onPrev();
    void onNext();
    void onZoom();
    void onSliderScroll();
    void onStartStop();
    void startJob();
    void showIdle();
    void closeWhenJobEnded(PendingClose how);
    void showRunEnd(const CProcessing& job);
    void playDefaultSound();

    JobStarter m_startJob;
    std::function<void()> m_playCompletionSound;
    std::unique_ptr<QSoundEffect> m_sound;
    QTimer* m_reportPacer = nullptr;
    QTimer* m_previewPacer = nullptr;
    std::optional<uint32_t> m_jobFrame;  // the frame the job asked for, not shown yet
    PendingClose m_pendingClose = PendingClose::None;
    // For the line that says how the run ended.
    std::unique_ptr<FirstErrorText> m_runError;
    uint32_t m_runStartMs = 0;
};
