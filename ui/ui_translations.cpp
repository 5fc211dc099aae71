// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

#include "platform/module_folder.h"

namespace {

// "ru_RU.UTF-8@euro" gives "ru_RU".
QString WithoutCodesetAndModifier(const QString& name)
{
    // Cuts at the first dot, then at the first "@", so "C.UTF-8" gives "C" and "de_DE@euro" gives
    // "de_DE".
    return name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).trimmed();
}

// The underscore in "en_" keeps out longer language codes that merely begin with "en".
bool IsSourceLanguage(const QString& language)
{
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           language == QLatin1String("en") || language.startsWith(QLatin1String("en_"));
}

}  // namespace

// The locale variable's language follows the LANGUAGE list and does not replace it: "de:fr" with
// LANG set to "ru_RU.UTF-8" gives de, fr, ru_RU.
QStringList UserLanguages(const std::function<QString(const char*)>& environment)
{
    QStringList languages;
    for (const QString& entry :
         environment("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        languages << WithoutCodesetAndModifier(entry);
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = WithoutCodesetAndModifier(environment(variable));
        if (!value.isEmpty()) {
            languages << value;
            // Only the first variable with a value counts; the later ones are not read.
            break;
        }
    }
    // An entry such as ".UTF-8" is cut down to nothing and must not be tried as a language.
    languages.removeAll(QString());
    return languages;
}

QStringList UserLanguages()
{
    return UserLanguages([](const char* variable) { return qEnvironmentVariable(variable); });
}

QStringList ProgramTranslationFolders()
{
    const QString program = QString::fromStdString(GetModuleFolder());
    // An empty path would make QDir use the current directory.
    if (program.isEmpty()) {
        return {};
    }
    const QDir bin(program);
    return {QDir::cleanPath(bin.filePath(QStringLiteral("../share/orlecto/translations"))),
            QDir::cleanPath(bin.filePath(QStringLiteral("../translations")))};
}

// Stops at the first language that is English or loads: with de, en, ru and only a Russian file,
// the window stays English.
CTranslations::CTranslations(const QStringList& languages, const QStringList& folders)
{
    for (const QString& language : languages) {
        if (IsSourceLanguage(language) || load(language, folders)) {
            return;
        }
    }
}

CTranslations::~CTranslations()
{
    // A language is set only once load has installed m_program. Removing m_qt does nothing if it
    // was not installed.
    if (!m_language.isEmpty()) {
        QCoreApplication::removeTranslator(&m_qt);
        QCoreApplication::removeTranslator(&m_program);
    }
}

// QTranslator::load drops "_RU", then "_ru" from the name until a file
// matches, so "ru_RU" finds orlecto_ru.qm.
bool CTranslations::load(const QString& language, const QStringList& folders)
{
    const QString name = QStringLiteral("orlecto_") + language;
    for (const QString& folder : folders) {
        if (m_program.load(name, folder)) {
            // Falls back to the requested name so that m_language is not left empty, which the
            // destructor would take for nothing installed.
            m_language = m_program.language().isEmpty() ? language : m_program.language();
            QCoreApplication::installTranslator(&m_program);
            // Qt's own dialogs in the same language, where Qt has it.
            if (m_qt.load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                // Qt asks the translator installed last first, so this one comes before m_program.
                QCoreApplication::installTranslator(&m_qt);
            }
            return true;
        }
    }
    return false;
}
