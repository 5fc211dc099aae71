// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers of the program's picture and sound resources. Their files lie in
// res/ and are compiled into the program as Qt resources (ui/).
inline constexpr int kIconProgram = 128;   // window icon
inline constexpr int kWaveFinished = 131;  // played when a scan has ended
inline constexpr int kBitmapAbout = 132;   // picture of the About box
