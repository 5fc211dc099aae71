// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/dialog_template.h"

// Numbers of the dialog templates.
inline constexpr int kDialogMain = 102;
inline constexpr int kDialogAbout = 109;
inline constexpr int kDialogFormatList = 112;
inline constexpr int kDialogSourcePage = 113;
inline constexpr int kDialogTargetPage = 114;
inline constexpr int kDialogAppearancePage = 115;
inline constexpr int kDialogSummaryPage = 117;
inline constexpr int kDialogRecordingClock = 118;
inline constexpr int kDialogOutputs = 119;

// The template with number id, or nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int id);

// Every template, in the order of their numbers.
std::span<const DialogTemplate* const> AllDialogTemplates();
