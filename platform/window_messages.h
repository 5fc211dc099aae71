// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Messages that the source page, the target page, the scan job and the preview
// send to the main window. The numbers are part of the program's protocol and
// lie in the user range (WM_USER is 1024), which is also inside Qt's user
// event range, so they double as QEvent types.
inline constexpr unsigned WM_USER = 1024;
inline constexpr unsigned WM_CLIP_OPENED = WM_USER + 1;       // 0, 0
inline constexpr unsigned WM_TARGET_CHANGED = WM_USER + 2;    // 0, 0
inline constexpr unsigned WM_SCAN_POSITION = WM_USER + 4;     // show in preview?, frame
inline constexpr unsigned WM_SUBPICTURE_DONE = WM_USER + 5;   // subpicture number, 0
inline constexpr unsigned WM_SCAN_ELAPSED = WM_USER + 6;      // job's start clock, frame
inline constexpr unsigned WM_SCAN_FINISHED = WM_USER + 7;     // 0, 0
inline constexpr unsigned WM_PREVIEW_CLICK = WM_USER + 8;     // x, y in client pixels
// After the scan, the stages of the video outputs: JobStage, thousandths done.
inline constexpr unsigned WM_JOB_STAGE = WM_USER + 9;
