// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recording_clock_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

#include "media/demuxer_index.h"
#include "platform/clock_text.h"
#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "settings/clock_choices.h"
#include "ui/dialog_builder.h"
#include "ui/spin_button.h"

namespace {

using namespace control_id::recording_clock;
using control_id::kCancel;
using control_id::kOk;

// Adjusts how a clip's recording times are read: a shift, the choice of zone and the number of
// dropout frames held. Changes go straight into the settings record so that the preview can follow
// them, and reject() puts back the three values saved at construction. Each change of the clock
// also restarts a count of the frames the shift pushes out of range; it runs in timer slices on a
// reader of its own, apart from the clip on show. The note under the controls is rebuilt from the
// current frame and the state of that count.
constexpr int64_t kSecondsPerDay = 86400;
// The most days a signed 32-bit count of seconds holds.
constexpr int kMostDays = 24855;
// Frames read per slice of the count: a few megabytes, so the dialog stays
// responsive on a long tape.
constexpr uint32_t kFramesPerSlice = 500;

// The fields can name more than 32 bits hold: 24855 days and 23:59:59 make 2147558399 seconds,
// which becomes 2147483647, or 24855 days and 03:14:07.
int32_t ClampedShift(int64_t seconds)
{
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

QString TimeText(const SYSTEMTIME& when)
{
    return QString::asprintf("%04d-%02d-%02d ", when.wYear, when.wMonth, when.wDay) +
           QString::fromStdString(ClockText(when.wHour, when.wMinute, when.wSecond));
}

SYSTEMTIME FromDateTime(const QDateTime& moment)
{
    SYSTEMTIME when;
    when.wYear = static_cast<uint16_t>(moment.date().year());
    when.wMonth = static_cast<uint16_t>(moment.date().month());
    // Qt numbers Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6; the remainder turns 7
    // into 0 and leaves the others.
    when.wDayOfWeek = static_cast<uint16_t>(moment.date().dayOfWeek() % 7);
    when.wDay = static_cast<uint16_t>(moment.date().day());
    when.wHour = static_cast<uint16_t>(moment.time().hour());
    when.wMinute = static_cast<uint16_t>(moment.time().minute());
    when.wSecond = static_cast<uint16_t>(moment.time().second());
    return when;
}

}  // namespace

// Runs a small modal dialog that starts at the shown moment; Cancel gives no value. The dialog
// lives on the stack and takes the widgets in its layout as children, so they go with it.
std::optional<SYSTEMTIME> AskClockReading(QWidget* parent, const SYSTEMTIME& shown)
{
    QDialog ask(parent);
    ask.setWindowTitle(QCoreApplication::translate("CRecordingClockDlg", "Set from this frame"));
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(new QLabel(QCoreApplication::translate(
        "CRecordingClockDlg", "What date and time does this frame really show?")));
    // The camera's fields are plain fields: UTC keeps the editor from
    // skipping the hour a zone's clocks jump over.
    auto* edit = new QDateTimeEdit(
        QDateTime(QDate(shown.wYear, shown.wMonth, shown.wDay),
                  QTime(shown.wHour, shown.wMinute, shown.wSecond), Qt::UTC));
    // The editor has a time spec of its own, which must match that of the value given to it.
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The last day is the one on which a signed 32-bit count of seconds since 1970 runs out. A
    // starting moment outside the range is moved to its nearer end.
    edit->setDateRange(QDate(1970, 1, 1), QDate(2038, 1, 19));
    edit->setAccessibleName(
        QCoreApplication::translate("CRecordingClockDlg", "Date and time the frame really shows"));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    layout->addWidget(buttons);
    if (ask.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return FromDateTime(edit->dateTime());
}

CRecordingClockDlg::CRecordingClockDlg(SettingsValues& settings, FrameSource& clip, uint32_t frame,
                                       std::function<void()> repaintPreview, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_clip(clip),
      m_frame(frame),
      m_repaintPreview(std::move(repaintPreview)),
      m_openedShift(settings.clockshift),
      m_openedZone(settings.clockzone),
      m_openedHold(settings.holdframes),
      m_counter(&ReadDemuxerIndex)
{
    BuildDialog(*this, *FindDialogTemplate(kDialogRecordingClock));
    m_sign = FindControlAs<QComboBox>(*this, kSignList);
    m_days = FindControlAs<QLineEdit>(*this, kDaysField);
    m_daysSpin = FindControlAs<CSpinButton>(*this, kDaysSpin);
    m_time = FindControlAs<QLineEdit>(*this, kTimeField);
    m_setFromFrame = FindControlAs<QPushButton>(*this, kSetFromFrameButton);
    m_note = FindControlAs<QLabel>(*this, kNoteText);
    m_asRecorded = FindControlAs<QCheckBox>(*this, kAsRecordedCheck);
    m_hold = FindControlAs<QLineEdit>(*this, kHoldField);
    m_holdSpin = FindControlAs<CSpinButton>(*this, kHoldSpin);

    // The fields without a text of their own are named for a screen reader.
    m_sign->setAccessibleName(tr("Shift direction"));
    m_days->setAccessibleName(tr("Shift days"));
    m_time->setAccessibleName(tr("Shift hours, minutes and seconds"));
    m_hold->setAccessibleName(tr("Dropout frames held"));
    // The mask asks for digits but not for their size, so 99:99:99 can be typed; readControls()
    // checks the limits.
    m_time->setInputMask(QStringLiteral("99:99:99"));
    m_daysSpin->setRange(0, kMostDays);
    m_holdSpin->setRange(0, kHighestHoldFrames);

    connect(m_sign, &QComboBox::currentIndexChanged, this, [this] { onControlChanged(); });
    for (QLineEdit* edit : {m_days, m_time, m_hold}) {
        // textEdited reports typing but not setText(), so steps of the spin buttons need the
        // connection below.
        connect(edit, &QLineEdit::textEdited, this, [this] { onControlChanged(); });
    }
    for (CSpinButton* spin : {m_daysSpin, m_holdSpin}) {
        connect(spin, &CSpinButton::positionChanged, this, [this] { onControlChanged(); });
    }
    connect(m_asRecorded, &QCheckBox::toggled, this, [this] { onControlChanged(); });
    connect(m_setFromFrame, &QPushButton::clicked, this, [this] { onSetFromFrame(); });
    connect(FindControlAs<QPushButton>(*this, kOk), &QPushButton::clicked, this,
            &QDialog::accept);
    connect(FindControlAs<QPushButton>(*this, kCancel), &QPushButton::clicked, this,
            &CRecordingClockDlg::reject);

    // A zero interval fires whenever the event loop has nothing else waiting, so the slices run
    // between the user's actions.
    m_countTimer.setInterval(0);
    connect(&m_countTimer, &QTimer::timeout, this, [this] { countSlice(); });
    fillControls();
    startCount();
}

void CRecordingClockDlg::fillControls()
{
    // Setting a control can emit its change signal at once. Without this flag onControlChanged()
    // would read a half-filled dialog and write a mix of old and new values into the settings.
    m_filling = true;
    const int32_t shift = m_settings.clockshift;
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const int64_t magnitude = shift < 0 ? -int64_t(shift) : int64_t(shift);
    m_sign->setCurrentIndex(shift < 0 ? 1 : 0);
    // A shift of -90061 seconds shows as the second sign entry, 1 day and 01:01:01.
    m_daysSpin->setPosition(static_cast<int>(magnitude / kSecondsPerDay));
    const QString time =
        QString::fromStdString(ClockText(static_cast<uint64_t>(magnitude % kSecondsPerDay)));
    // Setting even the same text would move the cursor to the end.
    if (m_time->text() != time) {
        m_time->setText(time);
    }
    m_asRecorded->setChecked(m_settings.clockzone == Stored(ClockZone::AsRecorded));
    m_holdSpin->setPosition(static_cast<int>(HoldFramesOf(m_settings)));
    m_filling = false;
    updateFrameButton();
}

// A field that holds no usable number keeps the value it stood for.
void CRecordingClockDlg::readControls()
{
    bool daysRead = false;
    const int days = std::clamp(m_days->text().toInt(&daysRead), 0, kMostDays);
    // All six digits are required, so a time still being typed, such as 1:30:00, does not match.
    static const QRegularExpression clock(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch time = clock.match(m_time->text());
    const bool timeRead = time.hasMatch() && time.captured(1).toInt() < 24 &&
                          time.captured(2).toInt() < 60 && time.captured(3).toInt() < 60;
    // Days and time form one number, so both must be readable or the old shift stays. 1 day and
    // 02:00:00 give 93600 seconds, stored as -93600 under the second sign entry.
    if (daysRead && timeRead) {
        const int64_t seconds = days * kSecondsPerDay + time.captured(1).toInt() * 3600 +
                                time.captured(2).toInt() * 60 + time.captured(3).toInt();
        m_settings.clockshift = ClampedShift(m_sign->currentIndex() == 1 ? -seconds : seconds);
    }
    m_settings.clockzone =
        Stored(m_asRecorded->isChecked() ? ClockZone::AsRecorded : ClockZone::Machine);
    bool holdRead = false;
    const int hold = m_hold->text().toInt(&holdRead);
    if (holdRead) {
        m_settings.holdframes = std::clamp(hold, 0, kHighestHoldFrames);
    }
}

void CRecordingClockDlg::onControlChanged()
{
    // fillControls() is at work; its callers do what follows from the new values.
    if (m_filling) {
        return;
    }
    const RecordingClock before = RecordingClockOf(m_settings);
    readControls();
    updateFrameButton();
    // An edit that leaves the clock equal, such as a leading zero in the days, starts no new count
    // and no repaint.
    if (RecordingClockOf(m_settings) != before) {
        startCount();
        if (m_repaintPreview) {
            m_repaintPreview();
        }
    }
}

// Reads the time of the dialog's frame under the chosen settings, with or without the shift. None
// when the clip is closed, the frame lies past its end or the frame has no time.
std::optional<SYSTEMTIME> CRecordingClockDlg::frameTime(bool shifted)
{
    if (!m_clip.IsOpen() || m_frame >= m_clip.FrameCount()) {
        return std::nullopt;
    }
    RecordingClock clock = RecordingClockOf(m_settings);
    if (!shifted) {
        clock.shiftSeconds = 0;
    }
    // The clip belongs to the caller, so its own clock is set aside for this one reading and put
    // back whether or not a time was found.
    const RecordingClock kept = m_clip.GetRecordingClock();
    m_clip.SetRecordingClock(clock);
    SYSTEMTIME when;
    const bool dated = m_clip.RecordingTime(m_frame, when);
    m_clip.SetRecordingClock(kept);
    return dated ? std::optional<SYSTEMTIME>(when) : std::nullopt;
}

void CRecordingClockDlg::updateFrameButton()
{
    // Asked without the shift, so a frame that the present shift pushes out of range can still be
    // used to correct it.
    m_setFromFrame->setEnabled(frameTime(false).has_value());
    showNote();
}

void CRecordingClockDlg::onSetFromFrame()
{
    const std::optional<SYSTEMTIME> recorded = frameTime(false);
    if (!recorded) {
        return;
    }
    const std::optional<SYSTEMTIME> shown = frameTime(true);
    // The question starts from the time now shown, or from the recorded one when the shift leaves
    // the frame without a time.
    const std::optional<SYSTEMTIME> wanted = m_askReading(this, shown.value_or(*recorded));
    if (!wanted) {
        return;
    }
    // The new shift is measured from the recorded time and replaces the old one. Recorded
    // 10:00:00, shown as 11:00:00 and corrected to 12:00:00, it becomes 7200 seconds, not 3600
    // more on top of a wrong base.
    RecordingClock unshifted = RecordingClockOf(m_settings);
    unshifted.shiftSeconds = 0;
    const std::optional<int64_t> shift = ShiftToShow(*recorded, *wanted, unshifted);
    if (!shift) {
        return;
    }
    m_settings.clockshift = ClampedShift(*shift);
    // Filling is deaf to its own signals, so the count and the repaint have to be started here.
    fillControls();
    startCount();
    if (m_repaintPreview) {
        m_repaintPreview();
    }
}

void CRecordingClockDlg::reject()
{
    // Taken before the old values return, to tell whether the preview has anything to redraw.
    // Escape and closing the window come through here as well; OK has nothing to write, since the
    // settings already hold the choices.
    const RecordingClock chosen = RecordingClockOf(m_settings);
    m_settings.clockshift = m_openedShift;
    m_settings.clockzone = m_openedZone;
    m_settings.holdframes = m_openedHold;
    if (RecordingClockOf(m_settings) != chosen && m_repaintPreview) {
        m_repaintPreview();
    }
    QDialog::reject();
}

// Frames the camera dated outside the range are not the shift's doing, so
// only a shift is counted.
void CRecordingClockDlg::startCount()
{
    // What was counted belongs to the earlier clock, so the count begins again at frame 0.
    m_countTimer.stop();
    m_countedFrames = 0;
    m_pushedOut = 0;
    if (m_settings.clockshift != 0 && !m_settings.source.empty()) {
        // The reader is opened once and kept for later counts; only its clock is set anew each
        // time. If it does not open, the timer stays still.
        if (!m_counter.IsOpen()) {
            m_counter.SetErrorRepeat(FrameSource::ErrorRepeat::OncePerKind);
            m_counter.Open(m_settings.source);
        }
        m_counter.SetRecordingClock(RecordingClockOf(m_settings));
        if (m_counter.IsOpen()) {
            m_countTimer.start();
        }
    }
    showNote();
}

void CRecordingClockDlg::countSlice()
{
    // A reader's error box runs its own event loop, in which this timer
    // fires again.
    if (m_counting) {
        return;
    }
    m_counting = true;
    // The last slice is shorter: 1200 frames are read up to 500, 1000 and 1200.
    const uint32_t end = std::min(m_counter.FrameCount(), m_countedFrames + kFramesPerSlice);
    SYSTEMTIME when;
    for (; m_countedFrames < end; ++m_countedFrames) {
        // LastTimeShiftedOut() speaks of the reading just made, so it must follow directly. Frames
        // without a time for another reason are left out.
        if (!m_counter.RecordingTime(m_countedFrames, when) && m_counter.LastTimeShiftedOut()) {
            ++m_pushedOut;
        }
    }
    // Also ends the count of a clip with no frames at its first slice.
    if (m_countedFrames >= m_counter.FrameCount()) {
        m_countTimer.stop();
    }
    m_counting = false;
    showNote();
}

// Runs the remaining slices in one go, without returning to the event loop; countSlice() stops the
// timer at the last frame, which ends the loop.
void CRecordingClockDlg::finishCount()
{
    while (m_countTimer.isActive()) {
        countSlice();
    }
}

QString CRecordingClockDlg::noteText() const
{
    return m_note->text();
}

void CRecordingClockDlg::showNote()
{
    std::optional<SYSTEMTIME> shown;
    if (m_clip.IsOpen()) {
        shown = frameTime(true);
    }
    QString note = shown ? tr("This frame shows %1.").arg(TimeText(*shown))
                         : tr("This frame has no recording time.");
    // The second line has three states: progress while the timer runs, the result once it has
    // stopped, and nothing when there is no shift or no open reader.
    if (m_countTimer.isActive()) {
        // At least 1, so that a clip without frames does not divide by zero. 500 frames of 2000
        // show as 25%.
        const uint32_t frames = std::max<uint32_t>(m_counter.FrameCount(), 1);
        note += QLatin1Char('\n') +
                tr("Counting the frames the shift pushes outside 1970 to 2038: %1%")
                    .arg(uint64_t(m_countedFrames) * 100 / frames);
    } else if (m_settings.clockshift != 0 && m_counter.IsOpen()) {
        note += QLatin1Char('\n');
        // tr() fills %n with the clip's frame count and picks the plural form; arg() then puts the
        // number pushed out in place of %1.
        note += m_pushedOut == 0
                    ? tr("The shift pushes no frame outside 1970 to 2038.")
                    : tr("%1 of %n frames are pushed outside 1970 to 2038 and get "
                         "no recording time.",
                         nullptr, static_cast<int>(m_counter.FrameCount()))
                          .arg(m_pushedOut);
    }
    m_note->setText(note);
}
