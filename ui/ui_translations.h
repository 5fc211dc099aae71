// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <functional>

// The window's language: the program's own translation and Qt's (its file
// chooser, font and colour dialogs, the buttons of message boxes) for the
// first language the user asks for that the program is translated into.
// The help keeps its own rule (ui/help_topic.h); captions keep theirs
// (QLocale::system(), or the language the settings name), as they are part
// of what a run writes.

// The languages the user asks for, most wanted first, each a POSIX name
// without codeset or modifier ("ru_RU"): the list of LANGUAGE, else the first
// set of LC_ALL, LC_MESSAGES and LANG, as the C library chooses the language
// of its own messages. environment answers a variable's value ("" when unset).
QStringList UserLanguages(const std::function<QString(const char*)>& environment);
QStringList UserLanguages();

// Where the program's translations (orlecto_<language>.qm) are looked for:
// the installed share/orlecto/translations beside the program's bin/, then
// translations/ in a build tree, beside the folder of the program file.
QStringList ProgramTranslationFolders();

// Installs into the application, while it lives, the translations of the
// first of languages that the program has in one of folders; English (the
// source), C or POSIX before any of them keeps the window in English.
class CTranslations {
public:
    CTranslations(const QStringList& languages, const QStringList& folders);
    ~CTranslations();
    CTranslations(const CTranslations&) = delete;
    CTranslations& operator=(const CTranslations&) = delete;

    // The language installed ("ru"), empty for English.
    QString language() const { return m_language; }

private:
    bool load(const QString& language, const QStringList& folders);

    QTranslator m_program;
    QTranslator m_qt;
    QString m_language;
};
