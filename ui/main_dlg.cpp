// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_dlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QSoundEffect>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "job/left_over_files.h"
#include "platform/error_box.h"
#include "platform/program_clock.h"
#include "platform/window_messages.h"
#include "reader/dv_frame_format.h"
#include "reader/timecode.h"
#include "preview/preview_wnd.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "res/resource_ids.h"
#include "res/string_table.h"
#include "settings/settings.h"
#include "settings/settings_store.h"
#include "ui/about_dlg.h"
#include "ui/color_button.h"
#include "ui/help_topic.h"
#include "ui/resource_files.h"
#include "ui/translated_text.h"
#include "ui/window_message.h"

namespace {

using namespace control_id::main_window;

constexpr int kPageSource = 0;
constexpr int kPageTarget = 1;
constexpr int kPageAppearance = 2;
constexpr int kPageSummary = 3;

// Where static 1030 sits: the preview's top-left corner in client pixels.
constexpr QPoint kPreviewOrigin(336, 33);
constexpr QSize kNoClipFrame(dv::kNoClipWidth, dv::kNoClipHeight);
constexpr int kMinimumWindowHeight = 400;
// The job's reports are shown at most this often (about 60 times a second):
// often enough to look continuous, seldom enough that showing them takes
// little from the job.
constexpr int kReportIntervalMs = 16;

// The mnemonic is the same for both, so Alt+S starts and stops.
const char* const kStartText = QT_TRANSLATE_NOOP("CMainDlg", "&S T A R T");
const char* const kStopText = QT_TRANSLATE_NOOP("CMainDlg", "&S T O P");

bool HasTarget()
{
    return !g_pSettings->targetdir.empty() && !g_pSettings->pattern.empty();
}

}  // namespace

CMainDlg::CMainDlg(QWidget* parent)
    : QDialog(parent),
      m_pageSource(*this),
      m_startJob([](CProcessing& job) { return job.Start(); }),
      m_playCompletionSound([this] { playDefaultSound(); })
{
    initDialog();
}

CMainDlg::~CMainDlg()
{
    // The job may still post to m_reports until its thread has ended.
    if (m_pJob) {
        m_pJob->running = 0;
        m_pJob->Join();
    }
}

void CMainDlg::post(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    PostWindowMessage(this, message, wParam, lParam);
}

// Start-up of the window, in the order its parts depend on each other.
void CMainDlg::initDialog()
{
    BuildDialog(*this, *FindDialogTemplate(kDialogMain));
    setWindowIcon(LoadIconResource(kIconProgram));
    findControls();
    createPreview();
    createButtonFont();
    connectControls();
    m_reportPacer = new QTimer(this);
    m_reportPacer->setSingleShot(true);
    m_reportPacer->setInterval(kReportIntervalMs);
    connect(m_reportPacer, &QTimer::timeout, this, [this] { onReadyForReports(); });
    m_previewPacer = new QTimer(this);
    m_previewPacer->setSingleShot(true);
    m_previewPacer->setInterval(kJobPreviewIntervalMs);
    // Never early: the interval is the cap on what the preview costs the job.
    m_previewPacer->setTimerType(Qt::PreciseTimer);
    connect(m_previewPacer, &QTimer::timeout, this, [this] { showJobFrame(); });
    m_bHalfScale = readIntValue("scale", 1);
    ShowPage(kPageSource);
    m_nPage = kPageSource;
    m_btnFull->setChecked(!m_bHalfScale);
    m_btnHalf->setChecked(m_bHalfScale);
    showPositionFields();
    updateButtons();
    UpdateLayout();
    // The first focus is on the first page's main control, "Source AVI ...".
    updateTabOrder(pageWindow(m_nPage));
    focusFirstOfPage(pageWindow(m_nPage));
}

void CMainDlg::findControls()
{
    m_btnStart = FindControlAs<CColorButton>(*this, kStartButton);
    m_btnPrev = FindControlAs<QPushButton>(*this, kPrevButton);
    m_btnNext = FindControlAs<QPushButton>(*this, kNextButton);
    m_btnExit = FindControlAs<QPushButton>(*this, kExitButton);
    m_btnHelp = FindControlAs<QPushButton>(*this, kHelpButton);
    m_btnAbout = FindControlAs<QPushButton>(*this, kAboutButton);
    m_btnFull = FindControlAs<QPushButton>(*this, kFullScaleButton);
    m_btnHalf = FindControlAs<QPushButton>(*this, kHalfScaleButton);
    m_slider = FindControlAs<QSlider>(*this, kSlider);
    m_editTimecode = FindControlAs<QLineEdit>(*this, kTimecodeBox);
    m_editFrame = FindControlAs<QLineEdit>(*this, kFrameBox);
    // Controls without a text of their own are named by their tool tips, so
    // a screen reader says what the numbers in them are.
    for (QWidget* control : {static_cast<QWidget*>(m_editTimecode),
                             static_cast<QWidget*>(m_editFrame), static_cast<QWidget*>(m_slider)}) {
        control->setAccessibleName(TableText(ControlId(control)));
    }
}

// The preview is a child with a one-pixel sunken edge around its client area,
// which alone shows the frame and takes the clicks.
void CMainDlg::createPreview()
{
    m_previewEdge = new QFrame(this);
    m_previewEdge->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_previewEdge->setLineWidth(1);
    m_previewEdge->move(kPreviewOrigin);
    m_preview = new CPreviewWnd(*g_pSettings, this, m_previewEdge);
    m_preview->setObjectName(QStringLiteral("control%1").arg(kPreview));
    m_preview->setAccessibleName(tr("Preview"));
    m_preview->move(1, 1);
    // Shown only while a clip is open (onClipOpened).
    m_preview->setVisible(g_pSettings->clip.IsOpen());
    m_previewEdge->show();
    m_pageAppearance.SetPreview(m_preview);
    m_pageTarget.SetPreview(m_preview);
}

void CMainDlg::createButtonFont()
{
    // 8-point semibold Arial at the 96 dpi the layout is made for.
    m_fontButton = QFont(QStringLiteral("Arial"));
    m_fontButton.setPixelSize(11);
    m_fontButton.setWeight(QFont::DemiBold);
    m_btnStart->setFont(m_fontButton);
    m_btnStart->setAutoDefault(false);
    m_btnStart->hide();
}

void CMainDlg::connectControls()
{
    connect(m_btnPrev, &QPushButton::clicked, this, [this] { onPrev(); });
    connect(m_btnNext, &QPushButton::clicked, this, [this] { onNext(); });
    // Toggled, not clicked: a screen reader checks a radio button through its
    // toggle action, which clicks nothing. The window's own setting of the
    // pair changes nothing that the zoom does not already show.
    for (QPushButton* zoom : {m_btnFull, m_btnHalf}) {
        connect(zoom, &QPushButton::toggled, this, [this] {
            if ((m_btnFull->isChecked() ? 0 : 1) != m_bHalfScale) {
                onZoom();
            }
        });
    }
    connect(m_slider, &QSlider::actionTriggered, this, [this] { onSliderScroll(); });
    // A value set from outside the slider's own actions (a screen reader sets
    // it through the slider's value interface) is a move too; the window sets
    // the slider with its signals blocked.
    connect(m_slider, &QSlider::valueChanged, this, [this] { onSliderScroll(); });
    connect(m_btnStart, &QPushButton::clicked, this, [this] { onStartStop(); });
    connect(m_btnExit, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    connect(m_btnAbout, &QPushButton::clicked, this, [this] {
        CAboutDlg about(this);
        about.exec();
    });
    connect(m_btnHelp, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, kHelpMain); });
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(this, kHelpMain); });
}

// Tab goes down the left pane (START, the page, Exit, Prev, Next), then
// through the preview's controls from the top left.
void CMainDlg::updateTabOrder(QWidget* page)
{
    std::vector<QWidget*> chain;
    if (m_nPage == kPageSummary || m_btnStart->isVisibleTo(this)) {
        chain.push_back(m_btnStart);
    }
    if (page != nullptr) {
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->focusPolicy() & Qt::TabFocus) {
                chain.push_back(control);
            }
        }
    }
    chain.insert(chain.end(), {m_btnExit, m_btnPrev, m_btnNext, m_btnFull, m_btnHalf,
                               m_editTimecode, m_editFrame, m_btnHelp, m_btnAbout, m_slider});
    for (size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

bool CMainDlg::canGoNext() const
{
    switch (m_nPage) {
        case kPageSource:
            return g_pSettings->clip.IsOpen();
        case kPageTarget:
        case kPageAppearance:
            return HasTarget();
        default:
            return false;
    }
}

bool CMainDlg::canGoPrev() const
{
    return m_nPage > kPageSource && !m_pJob;
}

void CMainDlg::updateButtons()
{
    m_btnNext->setEnabled(canGoNext());
    m_btnPrev->setEnabled(canGoPrev());
    m_btnExit->setEnabled(!m_pJob);
}

// Sizes in pixels of the client area: the preview shows the frame at the
// zoom, and the window, the slider, Help and About follow it.
void CMainDlg::UpdateLayout()
{
    const FrameSource& clip = g_pSettings->clip;
    const QSize frame = clip.IsOpen() ? QSize(clip.FrameWidth(), clip.FrameHeight()) : kNoClipFrame;
    const int scale = m_bHalfScale ? 2 : 1;
    const int w = frame.width() / scale;
    const int h = frame.height() / scale;

    m_previewEdge->resize(w + 2, h + 2);
    m_preview->resize(w, h);
    const QPoint preview = m_previewEdge->pos();

    m_slider->setGeometry(m_slider->x(), preview.y() + h + 6, w + 22, m_slider->height());
    setFixedSize(w + 355, std::max(m_slider->height() + h + 78, kMinimumWindowHeight));

    const QSize button = m_btnAbout->size();
    m_btnAbout->move(preview.x() + w + 2 - button.width(), m_btnAbout->y());
    m_btnHelp->setGeometry(preview.x() + w - 2 - 2 * button.width(), m_btnHelp->y(), button.width(),
                           button.height());
    fitOnScreen(frame);
}

// The window stays inside the available area of the screen it is on: moved
// back when it has grown past an edge, and 100 % is off where the window at
// that zoom could not fit at all.
void CMainDlg::fitOnScreen(const QSize& frame)
{
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize decoration = frameGeometry().size() - size();
    const QSize full(frame.width() + 355 + decoration.width(),
                     std::max(m_slider->height() + frame.height() + 78, kMinimumWindowHeight) +
                         decoration.height());
    const bool fullFits = full.width() <= area.width() && full.height() <= area.height();
    m_btnFull->setEnabled(fullFits);
    m_btnFull->setToolTip(fullFits ? QString()
                                   : tr("At 100 % the window does not fit on this "
                                        "screen (%1 x %2)")
                                         .arg(area.width())
                                         .arg(area.height()));
    if (!fullFits && !m_bHalfScale) {
        m_btnHalf->setChecked(true);
        onZoom();
        return;
    }
    if (!isVisible()) {
        return;
    }
    const QRect outer = frameGeometry();
    const int x = std::max(area.left(), std::min(outer.left(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(outer.top(), area.bottom() + 1 - outer.height()));
    if (x != outer.left() || y != outer.top()) {
        move(x, y);
    }
}

void CMainDlg::HidePage(int index)
{
    m_preview->unsetCursor();
    switch (index) {
        case kPageSource:
            m_pageSource.destroy();
            break;
        case kPageTarget:
            m_pageTarget.destroy();
            break;
        case kPageAppearance:
            m_pageAppearance.destroy();
            break;
        case kPageSummary:
            m_btnStart->hide();
            m_pageSummary.destroy();
            break;
        default:
            break;
    }
}

void CMainDlg::ShowPage(int index)
{
    switch (index) {
        case kPageSource:
            m_pageSource.create(this);
            break;
        case kPageTarget:
            m_pageTarget.m_pOwner = this;
            m_pageTarget.create(this);
            break;
        case kPageAppearance:
            m_pageAppearance.create(this);
            m_preview->setCursor(Qt::CrossCursor);
            break;
        case kPageSummary:
            m_btnStart->show();
            m_pageSummary.create(this);
            break;
        default:
            break;
    }
}

QWidget* CMainDlg::pageWindow(int index) const
{
    switch (index) {
        case kPageSource:
            return m_pageSource.window();
        case kPageTarget:
            return m_pageTarget.window();
        case kPageAppearance:
            return m_pageAppearance.window();
        case kPageSummary:
            return m_pageSummary.window();
        default:
            return nullptr;
    }
}

// After a page change: the tab order through the new page, and the focus on
// its first control when the change took it from where it was: the old page
// went with it, or the new page turned off the button that had it (Qt then
// moves it on to the next button, Exit, which a second Space would press).
void CMainDlg::showPageControls(const QWidget* focusBefore)
{
    QWidget* page = pageWindow(m_nPage);
    updateTabOrder(page);
    QWidget* focus = focusWidget();
    if (focus == nullptr || focus != focusBefore || !focus->isVisibleTo(this) ||
        !focus->isEnabled()) {
        focusFirstOfPage(page);
    }
}

void CMainDlg::focusFirstOfPage(QWidget* page)
{
    if (m_nPage == kPageSummary) {
        m_btnStart->setFocus();
        return;
    }
    if (page == nullptr) {
        return;
    }
    for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled()) {
            control->setFocus();
            return;
        }
    }
}

void CMainDlg::onNext()
{
    if (!canGoNext()) {
        return;
    }
    const QPointer<QWidget> focusBefore = focusWidget();
    HidePage(m_nPage);
    ++m_nPage;
    ShowPage(m_nPage);
    updateButtons();
    showPageControls(focusBefore);
}

void CMainDlg::onPrev()
{
    if (!canGoPrev()) {
        return;
    }
    const QPointer<QWidget> focusBefore = focusWidget();
    HidePage(m_nPage);
    --m_nPage;
    ShowPage(m_nPage);
    updateButtons();
    showPageControls(focusBefore);
}

void CMainDlg::onZoom()
{
    m_bHalfScale = m_btnFull->isChecked() ? 0 : 1;
    UpdateLayout();
    m_preview->Repaint();
}

// The boxes follow every move; the preview shows the latest frame once the
// window has handled the moves queued meanwhile. A frame the job asked for
// before the drag is older than the dragged one.
void CMainDlg::onSliderScroll()
{
    m_jobFrame.reset();
    const int position = m_slider->sliderPosition();
    onScanPosition(0, position);
    if (position >= 0 && static_cast<uint32_t>(position) < g_pSettings->clip.FrameCount()) {
        m_preview->ShowFrameSoon(static_cast<uint32_t>(position));
    }
}

bool CMainDlg::event(QEvent* event)
{
    if (event->type() == JobReports::kJobReportsReady) {
        onJobReports();
        return true;
    }
    if (IsWindowMessage(event->type())) {
        const auto* message = static_cast<WindowMessage*>(event);
        dispatch(message->message(), message->wParam, message->lParam);
        return true;
    }
    return QDialog::event(event);
}

void CMainDlg::dispatch(unsigned message, uintptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case WM_CLIP_OPENED:
            onClipOpened();
            break;
        case WM_TARGET_CHANGED:
            onTargetChanged();
            break;
        case WM_SCAN_POSITION:
            onScanPosition(wParam, lParam);
            break;
        case WM_SUBPICTURE_DONE:
            onSubpictureDone(wParam);
            break;
        case WM_SCAN_ELAPSED:
            onScanElapsed(wParam);
            break;
        case WM_JOB_STAGE:
            onJobStage(wParam, lParam);
            break;
        case WM_SCAN_FINISHED:
            onScanFinished();
            break;
        case WM_PREVIEW_CLICK:
            onPreviewClick(wParam, lParam);
            break;
        default:
            break;
    }
}

// After every open on the source page: what is shown follows the reader,
// which holds no clip when the open failed.
void CMainDlg::onClipOpened()
{
    FrameSource& clip = g_pSettings->clip;
    const bool open = clip.IsOpen();
    updateButtons();
    UpdateLayout();
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setRange(0, open ? static_cast<int>(clip.FrameCount()) - 1 : 0);
        m_slider->setValue(0);
        m_slider->setPageStep(open ? static_cast<int>(clip.FrameRate()) : 1);
    }
    // The boxes show the first frame of the new clip, as the slider does.
    m_strTimecode = QStringLiteral("00:00:00:00");
    m_nFrame = 0;
    showPositionFields();
    // A preview without a source paints nothing, which on the screen would
    // leave the last frame standing: without a clip it is not shown at all.
    m_preview->SetSource(open ? &clip : nullptr, 0);
    m_preview->setVisible(open);
    m_preview->Repaint();
}

void CMainDlg::onTargetChanged()
{
    updateButtons();
}

void CMainDlg::onScanPosition(uintptr_t showInPreview, intptr_t frame)
{
    const auto f = static_cast<uint32_t>(frame);
    if (f >= g_pSettings->clip.FrameCount()) {
        return;
    }
    Timecode timecode;
    timecode.rate = g_pSettings->clip.FrameRate();
    timecode.SetFrame(f);
    m_strTimecode = QString::fromStdString(timecode.Text());
    m_nFrame = static_cast<int32_t>(f);
    showPositionFields();
    {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(static_cast<int>(f));
    }
    if (showInPreview != 0) {
        m_preview->SetFrame(f);
        m_preview->Repaint();
    }
}

void CMainDlg::showPositionFields()
{
    m_editTimecode->setText(m_strTimecode);
    m_editFrame->setText(QString::number(m_nFrame));
}

void CMainDlg::onSubpictureDone(uintptr_t number)
{
    if (m_pageSummary.window() != nullptr) {
        m_pageSummary.onSubpictureDone(static_cast<int>(number));
    }
}

void CMainDlg::onJobStage(uintptr_t stage, intptr_t thousandths)
{
    if (m_pageSummary.window() != nullptr) {
        m_pageSummary.onJobStage(static_cast<int>(stage), static_cast<int>(thousandths));
    }
}

void CMainDlg::onScanElapsed(uintptr_t startClock)
{
    if (m_pageSummary.window() != nullptr) {
        m_pageSummary.onScanElapsed(static_cast<uint32_t>(startClock));
    }
}

// The job's latest reports, each handled as its own message would be: the
// boxes and the slider go to the last position, the preview to the last frame
// the job wanted shown (once, so a frame dragged to since stays until the job
// asks for another).
void CMainDlg::onJobReports()
{
    const JobReport report = m_reports.take();
    if (!m_reportPacer->isActive()) {
        m_reportPacer->start();
    }
    if (report.position) {
        onScanPosition(0, *report.position);
    }
    if (report.frameToShow) {
        requestJobFrame(*report.frameToShow);
    }
    if (report.subpicture) {
        onSubpictureDone(static_cast<uintptr_t>(*report.subpicture));
    }
    if (report.startClock) {
        onScanElapsed(*report.startClock);
    }
    if (report.position && m_pageSummary.window() != nullptr) {
        m_pageSummary.onScanPosition(*report.position, g_pSettings->clip.FrameCount());
    }
}

// The job asks for a frame at every subpicture, which at the one-second step
// is a thousand or more a second; the preview shows the latest of them at
// most every kJobPreviewIntervalMs, the first after a pause at once.
void CMainDlg::requestJobFrame(uint32_t frame)
{
    m_jobFrame = frame;
    if (!m_previewPacer->isActive()) {
        showJobFrame();
    }
}

void CMainDlg::showJobFrame()
{
    if (!m_jobFrame) {
        return;
    }
    m_preview->SetFrame(*m_jobFrame);
    m_preview->Repaint();
    m_jobFrame.reset();
    m_previewPacer->start();
}

void CMainDlg::onReadyForReports()
{
    if (m_reports.rearm()) {
        onJobReports();
    }
}

void CMainDlg::onScanFinished()
{
    if (!m_pJob) {
        return;
    }
    // The job posts its end after its thread is done with everything here;
    // one that comes while the thread lives is not the job's.
    if (m_pJob->IsAlive()) {
        return;
    }
    onJobReports();
    // The last frame asked for is shown now, not after the interval.
    showJobFrame();
    m_previewPacer->stop();
    m_pJob->Join();
    if (m_pageSummary.window() != nullptr) {
        m_pageSummary.onJobEnded(m_pJob->Outcome());
    }
    // The last subpicture announced may not have been written (a full disk):
    // the count shown is the one every output holds.
    onSubpictureDone(static_cast<uintptr_t>(m_pJob->Counts().subpicturesWritten));
    showRunEnd(*m_pJob);
    m_pJob.reset();
    showIdle();
    switch (m_pendingClose) {
        case PendingClose::CloseRequest:
            close();
            return;
        case PendingClose::None:
            break;
    }
    m_playCompletionSound();
}

void CMainDlg::showRunEnd(const CProcessing& job)
{
    RunEnd end;
    end.outcome = job.Outcome();
    // The count every output holds (a failed write withdraws the last run).
    end.subpictures = job.SubpicturesWritten();
    end.elapsedMs = ProgramClockMs() - m_runStartMs;
    end.lastTimecode = m_strTimecode;
    end.failure = m_runError ? m_runError->text() : QString();
    m_runError.reset();
    end.leftOverNotes = LeftOverNotes(
        FindLeftOverFiles(job.settings.targetdir, job.settings.pattern,
                          EffectiveFormats(job.settings.formats), end.subpictures),
        job.settings.pattern);
    if (m_pageSummary.window() != nullptr) {
        m_pageSummary.showRunEnd(RunEndLine(end));
    }
}

void CMainDlg::onPreviewClick(uintptr_t x, intptr_t y)
{
    if (m_nPage != kPageAppearance || m_pageAppearance.window() == nullptr) {
        return;
    }
    const QRect client = m_preview->rect();
    const QPoint at(static_cast<int>(std::min<uintptr_t>(x, INT32_MAX)),
                    static_cast<int>(std::clamp<intptr_t>(y, INT32_MIN, INT32_MAX)));
    if (!client.contains(at)) {
        return;
    }
    g_pSettings->x = static_cast<double>(at.x()) / client.width();
    g_pSettings->y = static_cast<double>(at.y()) / client.height();
    m_pageAppearance.onPreviewClicked();
    m_preview->Repaint();
}

// STOP only asks the job to end; its end comes as the job's own message.
void CMainDlg::onStartStop()
{
    if (m_pJob) {
        m_pJob->running = 0;
        return;
    }
    startJob();
}

// The job takes a copy of the settings now; later changes on the pages do not
// reach it.
void CMainDlg::startJob()
{
    m_btnStart->setText(tr(kStopText));
    m_reportPacer->stop();
    m_previewPacer->stop();
    m_jobFrame.reset();
    m_reports.reset(g_pSettings->clip.FrameCount());
    auto job = std::make_unique<CProcessing>();
    job->notifyWindow = &m_reports;
    job->settings = g_pSettings->values();
    job->running = 1;
    m_runError = std::make_unique<FirstErrorText>();
    m_runStartMs = ProgramClockMs();
    m_pageSummary.showRunEnd(QString());
    m_pJob = std::move(job);
    updateButtons();
    if (!m_startJob(*m_pJob)) {
        m_pJob.reset();
        m_runError.reset();
        showIdle();
        ShowErrorBox(kStringNoMemory);
    }
}

void CMainDlg::showIdle()
{
    updateButtons();
    m_btnStart->setText(tr(kStartText));
    m_btnStart->m_bOn = 0;
    m_btnStart->repaint();
}

void CMainDlg::playDefaultSound()
{
    if (!m_sound) {
        m_sound = std::make_unique<QSoundEffect>();
        m_sound->setSource(WaveResourceUrl(kWaveFinished));
    }
    m_sound->play();
}

void CMainDlg::closeWhenJobEnded(PendingClose how)
{
    // The worker may be waiting for an error box that only this thread can
    // show, so the window keeps handling events until the job's end arrives.
    m_pendingClose = how;
    m_pJob->running = 0;
}

void CMainDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CMainDlg::closeEvent(QCloseEvent* event)
{
    if (m_pJob) {
        closeWhenJobEnded(PendingClose::CloseRequest);
        event->ignore();
        return;
    }
    // Ends in reject(), which saves what the window keeps.
    QDialog::closeEvent(event);
}

// Escape, the close box (through closeEvent) and a stop signal end the window
// here alike, keeping the zoom. During a run Escape does nothing: only the
// close box, which waits for the job, ends a run that way.
void CMainDlg::reject()
{
    if (m_pJob) {
        return;
    }
    writeIntValue("scale", m_bHalfScale);
    QDialog::reject();
}
