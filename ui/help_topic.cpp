// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help_topic.h"

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/system_language.h"
#include "ui/help_wnd.h"
#include "ui/resource_files.h"

namespace {

// Picks one of a topic's two pages by the system's default language and shows it in a help window.
// ShowHelpTopic first looks for a window the owner already has and creates one only when there is
// none, so a further topic replaces the page in the same window.
constexpr std::array<uint16_t, 8> kNonEnglishHelpLanguages = {
    0x0419,  // Russian
    0x0422,  // Ukrainian
    0x0423,  // Belarusian
    0x042C,  // Azeri (Latin)
    0x043F,  // Kazakh
    0x0440,  // Kyrgyz
    0x0444,  // Tatar
    0x0843,  // Uzbek (Cyrillic)
};

// With an owner only its direct children count, so a window opened from one of its dialogs is left
// alone. Without one, the top-level windows are searched.
CHelpWnd* FindHelpWindow(QWidget* owner)
{
    if (owner != nullptr) {
        return owner->findChild<CHelpWnd*>(QString(), Qt::FindDirectChildrenOnly);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* help = dynamic_cast<CHelpWnd*>(window);
        // Help windows with a parent are top-level too, but belong to their owners.
        if (help != nullptr && help->parentWidget() == nullptr) {
            return help;
        }
    }
    return nullptr;
}

}  // namespace

bool UseNonEnglishHelp()
{
    const auto language = SystemDefaultLanguageId();
    return language && std::find(kNonEnglishHelpLanguages.begin(), kNonEnglishHelpLanguages.end(),
                                 *language) != kNonEnglishHelpLanguages.end();
}

QString HelpTopicPage(const HelpTopicPair& topic)
{
    return QString::fromLatin1(UseNonEnglishHelp() ? topic.nonEnglish : topic.english);
}

CHelpWnd* ShowHelpTopic(QWidget* owner, const HelpTopicPair& topic)
{
    CHelpWnd* help = FindHelpWindow(owner);
    if (help == nullptr) {
        help = new CHelpWnd(owner);
    }
    help->showTopic(HelpPageUrl(HelpTopicPage(topic)));
    return help;
}
