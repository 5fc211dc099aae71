// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests that run in Russian: a user whose LANG is Russian on a
// system that may be English, with the translations the build made.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/ui/russian_support.h"
#include "tests/ui/window_test_support.h"

namespace window_test {

std::optional<CTranslations>& WindowTranslation()
{
    static std::optional<CTranslations> translation;
    return translation;
}

void SpeakRussian()
{
    WindowTranslation().emplace(UserLanguages(),
                                QStringList{QStringLiteral(ORLECTO_TRANSLATIONS_DIR)});
}

}  // namespace window_test

int main(int argc, char** argv)
{
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        ::unsetenv(variable);
    }
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        window_test::UseOffscreenScreens();
    }
    QApplication app(argc, argv);
    window_test::SpeakRussian();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    window_test::WindowTranslation().reset();
    return result;
}
