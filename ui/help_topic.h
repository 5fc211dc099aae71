// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class CHelpWnd;
class QWidget;

// A help topic comes as a pair of pages: one in Russian, for systems set to
// one of the languages whose users commonly read Russian, and one in English
// for every other system.
struct HelpTopicPair {
    const char* nonEnglish;
    const char* english;
};

inline constexpr HelpTopicPair kHelpMain = {"Orlecto.htm", "Orlecto_en.htm"};
inline constexpr HelpTopicPair kHelpFormat = {"Format.htm", "Format_en.htm"};

// True when the system default language is Russian, Ukrainian, Belarusian,
// Azeri (Latin), Kazakh, Kyrgyz, Tatar or Uzbek (Cyrillic). The user's own
// language does not count; an unreadable one gives false.
bool UseNonEnglishHelp();

// The page of topic that the system language asks for.
QString HelpTopicPage(const HelpTopicPair& topic);

// Shows the topic in the help window of owner (opened when it has none; with
// no owner, the program's one window without owner), and answers that window.
CHelpWnd* ShowHelpTopic(QWidget* owner, const HelpTopicPair& topic);
