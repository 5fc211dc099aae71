// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/system_time.h"
#include "reader/dv_clip.h"
#include "reader/frame_source.h"
#include "settings/settings_values.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CSpinButton;

// What the frame under the slider really shows, asked of the user starting
// from what it shows now; none when the user cancels.
using ClockReadingAsker =
    std::function<std::optional<SYSTEMTIME>(QWidget* parent, const SYSTEMTIME& shown)>;
std::optional<SYSTEMTIME> AskClockReading(QWidget* parent, const SYSTEMTIME& shown);

// The recording clock (template 118): the shift of a camcorder clock that
// was wrong (a sign, days and hh:mm:ss, or set from the frame under the
// slider), the fields as recorded, and the hold over dropouts. Every change
// goes into the settings record at once, so the preview's caption follows;
// Cancel puts the three values back. The note under the shift counts, over
// the whole clip, the frames the shift pushes outside 1970 to 2038.
class CRecordingClockDlg : public QDialog {
    Q_OBJECT

public:
    // clip is the window's reader (it may be closed), frame the frame on
    // show; repaintPreview redraws the preview after a change.
    CRecordingClockDlg(SettingsValues& settings, FrameSource& clip, uint32_t frame,
                       std::function<void()> repaintPreview, QWidget* parent = nullptr);

    void SetClockReadingAsker(ClockReadingAsker asker) { m_askReading = std::move(asker); }

    // "Set from this frame ...": asks what the frame really shows and sets
    // the shift that makes it show that.
    void onSetFromFrame();
    // Counts the rest of the clip at once (tests; the dialog counts a slice
    // at a time while it is open).
    void finishCount();

    QString noteText() const;

    void reject() override;

private:
    void fillControls();
    void readControls();
    void onControlChanged();
    void updateFrameButton();
    // The frame's time under the current clock, and the camera's own reading
    // of it (the clock without shift).
    std::optional<SYSTEMTIME> frameTime(bool shifted);
    void startCount();
    void countSlice();
    void showNote();

    SettingsValues& m_settings;
    FrameSource& m_clip;
    uint32_t m_frame;
    std::function<void()> m_repaintPreview;
    ClockReadingAsker m_askReading = AskClockReading;
    // The values when the dialog opened, for Cancel.
    int32_t m_openedShift;
    int32_t m_openedZone;
    int32_t m_openedHold;
    bool m_filling = false;

    QComboBox* m_sign;
    QLineEdit* m_days;
    CSpinButton* m_daysSpin;
    QLineEdit* m_time;
    QPushButton* m_setFromFrame;
    QLabel* m_note;
    QCheckBox* m_asRecorded;
    QLineEdit* m_hold;
    CSpinButton* m_holdSpin;

    // The count of frames pushed outside the range, on a reader of its own.
    DvClip m_counter;
    QTimer m_countTimer;
    uint32_t m_countedFrames = 0;
    uint32_t m_pushedOut = 0;
    bool m_counting = false;
};
