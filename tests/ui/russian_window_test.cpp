// SPDX-License-Identifier: GPL-3.0-or-later
// The window in Russian: every text it shows on every page, dialog and box
// differs from the English one the same steps show (extracted or not: each
// window is made twice, in English and in Russian, and compared widget by
// widget), the translation file leaves nothing untranslated, mnemonics stay
// unique, and what a run writes is the same bytes as in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "platform/error_box.h"
#include "res/control_ids.h"
#include "res/string_table.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/russian_support.h"
#include "tests/ui/window_test_support.h"
#include "ui/about_dlg.h"
#include "ui/color_button.h"
#include "ui/format_list_dlg.h"
#include "ui/gui_error_box.h"
#include "ui/help_wnd.h"
#include "ui/language_choices.h"
#include "ui/outputs_dlg.h"
#include "ui/platform_dialogs.h"
#include "ui/recording_clock_dlg.h"
#include "ui/run_end.h"
#include "ui/translated_text.h"

namespace fs = std::filesystem;
using window_test::FilesOf;
using window_test::SettingsOnDisk;
using window_test::Window;

namespace {

// Texts that are the same in Russian by their nature: Qt's own Russian
// keeps "OK"; the product's name; coordinates; the outputs' names and the
// formats named after their makers; numbers, clock times and sizes; paths.
bool SameInBothLanguages(const QString& text)
{
    static const QStringList kWords = {
        QStringLiteral("OK"),          QStringLiteral("Orlecto"),     QStringLiteral("X"),
        QStringLiteral("Y"),           QStringLiteral("X ="),         QStringLiteral("Y ="),
        QStringLiteral("srt: SubRip"), QStringLiteral("vtt: WebVTT"), QStringLiteral("&100%"),
        QStringLiteral("&50%"),        QStringLiteral("+"),           QStringLiteral("-")};
    static const QRegularExpression kNumbers(QStringLiteral("^[0-9\\s.,:%x()+\\-]*$"));
    static const QRegularExpression kOutputNames(
        QStringLiteral("^(sst|spumux|srt|vtt|chapters|dvd|iso|mkv|mp4)(, "
                       "(sst|spumux|srt|vtt|chapters|dvd|iso|mkv|mp4))*$"));
    return kWords.contains(text) || kNumbers.match(text).hasMatch() ||
           kOutputNames.match(text).hasMatch() || text.startsWith(QLatin1Char('/'));
}

struct ShownText {
    std::string where;
    QString text;
};
using ShownTexts = std::vector<ShownText>;

// The picture lists show the sample moment in each picture, in the caption's
// language: data, not the window's words (all but their "<empty>").
bool IsPictureList(const QWidget* widget)
{
    using namespace control_id::appearance_page;
    return ControlId(widget) == kTimeList || ControlId(widget) == kDateList;
}

// Every text a person reads or hears of widget: its caption, its text or
// title, the items of a list, the names a screen reader says, the tool tip
// (its own or the string table's by its control id). Contents the user
// types or chose (edit fields, the picture editor's list) are data.
void AddTextsOf(const QWidget& widget, const std::string& where, ShownTexts& texts)
{
    const auto add = [&](const char* what, const QString& text) {
        if (!text.isEmpty()) {
            texts.push_back({where + " " + what, text});
        }
    };
    if (widget.isWindow()) {
        add("title", widget.windowTitle());
    }
    if (auto* label = qobject_cast<const QLabel*>(&widget)) {
        add("text", label->text());
    } else if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        add("text", button->text());
    } else if (auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        add("title", group->title());
    } else if (auto* combo = qobject_cast<const QComboBox*>(&widget)) {
        for (int i = 0; i < (IsPictureList(&widget) ? std::min(combo->count(), 1) : combo->count());
             ++i) {
            add("item", combo->itemText(i));
        }
    }
    add("name", widget.accessibleName());
    add("description", widget.accessibleDescription());
    // What a screen reader hears, through the accessibility interface.
    if (QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget));
        face != nullptr && !IsPictureList(&widget)) {
        add("accessible name", face->text(QAccessible::Name));
        add("accessible description", face->text(QAccessible::Description));
    }
    add("tip", widget.toolTip());
    if (const int id = ControlId(&widget); id > 0) {
        add("table tip", TableText(id));
    }
}

ShownTexts TextsOf(const QWidget& root, const std::string& label)
{
    ShownTexts texts;
    AddTextsOf(root, label, texts);
    int index = 0;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        const std::string where = label + "/" + widget->metaObject()->className() + "#" +
                                  std::to_string(index++) + " " +
                                  widget->objectName().toStdString();
        AddTextsOf(*widget, where, texts);
    }
    return texts;
}

// The same steps once in English, once in Russian, and every text compared.
void ExpectTranslated(const std::function<ShownTexts()>& show)
{
    window_test::WindowTranslation().reset();
    const ShownTexts english = show();
    window_test::SpeakRussian();
    ASSERT_EQ(window_test::WindowTranslation()->language(), QStringLiteral("ru_RU"));
    const ShownTexts russian = show();
    ASSERT_EQ(english.size(), russian.size());
    for (size_t i = 0; i < english.size(); ++i) {
        ASSERT_EQ(english[i].where, russian[i].where);
        EXPECT_TRUE(english[i].text != russian[i].text || SameInBothLanguages(russian[i].text))
            << russian[i].where << ": \"" << russian[i].text.toStdString() << "\"";
    }
}

// Where a shot is left for a person to look at.
QString ShotPath(const char* name)
{
    const QDir folder(QString::fromStdString(fixtures::TempRoot()) +
                      QStringLiteral("/russian-screenshots"));
    folder.mkpath(QStringLiteral("."));
    return folder.filePath(QString::fromLatin1(name));
}

void Shoot(QWidget& widget, const char* name)
{
    if (window_test::WindowTranslation()) {
        QApplication::processEvents();
        widget.grab().save(ShotPath(name));
    }
}

// The clip, the target and choices that make every line of the pages speak:
// a shifted clock, a language of names, all outputs.
void MakeEveryLineSpeak()
{
    g_pSettings->clockshift = 90000;
    g_pSettings->holdframes = 5;
    g_pSettings->clockzone = Stored(ClockZone::AsRecorded);
    g_pSettings->locale = "de_DE";
    g_pSettings->formats = kFormatSst | kFormatSpumux | kFormatSrt | kFormatVtt;
}

// Runs show while a modal box it opens is on screen: the box's texts are
// taken (and a shot of it), then it is closed.
ShownTexts TextsOfModalBox(const std::function<void()>& show, const char* shot)
{
    ShownTexts texts;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            return;
        }
        texts = TextsOf(*box, "box");
        Shoot(*box, shot);
        box->close();
    });
    show();
    return texts;
}

}  // namespace

TEST(RussianWindow, EveryPageSpeaksRussian)
{
    fixtures::TempDir out;
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_FALSE(clip.empty());
    ExpectTranslated([&] {
        SettingsOnDisk disk;
        MakeEveryLineSpeak();
        Window window;
        ShownTexts texts;
        EXPECT_TRUE(window.openClip(clip));
        const char* shots[] = {"page_1_source.png", "page_2_target.png", "page_3_appearance.png",
                               "page_4_summary.png"};
        for (int page = 0; page <= 3; ++page) {
            if (page == 1) {
                window.goToPage(1);
                window.chooseTarget(out.file("trip.sst"));
            }
            window.goToPage(page);
            EXPECT_EQ(window.dlg.m_nPage, page);
            Shoot(window.dlg, shots[page]);
            const ShownTexts shown = TextsOf(window.dlg, "page " + std::to_string(page));
            texts.insert(texts.end(), shown.begin(), shown.end());
        }
        return texts;
    });
}

TEST(RussianWindow, EveryDialogSpeaksRussian)
{
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_FALSE(clip.empty());
    ExpectTranslated([&] {
        SettingsOnDisk disk;
        MakeEveryLineSpeak();
        EXPECT_TRUE(g_pSettings->clip.Open(clip.c_str()));
        ShownTexts texts;
        const auto take = [&texts](QWidget& dialog, const std::string& label, const char* shot) {
            dialog.show();
            Shoot(dialog, shot);
            const ShownTexts shown = TextsOf(dialog, label);
            texts.insert(texts.end(), shown.begin(), shown.end());
        };
        CAboutDlg about;
        take(about, "about", "about.png");
        for (const PictureKind kind : {PictureKind::Time, PictureKind::Date}) {
            CFormatListDlg list(
                kind, kind == PictureKind::Time ? g_pSettings->timelist : g_pSettings->datelist,
                kind == PictureKind::Time ? g_pSettings->timecount : g_pSettings->datecount);
            take(list, "format list",
                 kind == PictureKind::Time ? "format_time.png" : "format_date.png");
        }
        COutputsDlg outputs(*g_pSettings);
        take(outputs, "outputs", "outputs.png");
        CRecordingClockDlg clock(*g_pSettings, g_pSettings->clip, 0, [] {});
        take(clock, "recording clock", "recording_clock.png");
        CHelpWnd help(nullptr);
        texts.push_back({"help title", help.windowTitle()});
        return texts;
    });
}

TEST(RussianWindow, ErrorBoxesAndRunEndsSpeakRussian)
{
    ExpectTranslated([] {
        ShownTexts texts;
        {
            GuiErrorBoxHandler boxes;
            texts =
                TextsOfModalBox([] { ShowErrorBox(kStringScriptCreate, "/tmp/trip.sst", EACCES); },
                                "error_box.png");
        }
        EXPECT_FALSE(texts.empty());
        RunEnd end;
        end.subpictures = 12;
        end.elapsedMs = 65000;
        texts.push_back({"finished", RunEndLine(end)});
        end.outcome = JobOutcome::Stopped;
        end.lastTimecode = QStringLiteral("00:00:12:03");
        texts.push_back({"stopped", RunEndLine(end)});
        end.outcome = JobOutcome::ClipNotOpened;
        texts.push_back({"failed", RunEndLine(end)});
        return texts;
    });
}

// The error box's text keeps the values the English text was filled with:
// file names (with ": " in them) and the system's reason, in their places.
TEST(RussianWindow, AFilledErrorTextIsRefilledInRussian)
{
    const struct {
        const char* name;
        int id;
        std::string english;
        QString russian;
    } rows[] = {
        {"file and reason", kStringScriptCreate,
         "Cannot create the subtitle script /a: b/trip.sst: Permission denied",
         QStringLiteral("Не удаётся создать сценарий субтитров /a: b/trip.sst: Permission denied")},
        {"file on a second line", kStringNoDvVideo, "This file holds no DV video\n/v/x.mov",
         QStringLiteral("В этом файле нет видео DV\n/v/x.mov")},
        {"number", kStringSettingsUnreadable,
         "The settings file /s.conf cannot be read (line 12). The program uses the default "
         "settings and leaves the file as it is.",
         QStringLiteral("Не удаётся прочитать файл настроек /s.conf (строка 12). Программа "
                        "использует настройки по умолчанию и оставляет файл как есть.")},
        {"our own reason", kStringSubpictureWrite,
         "Cannot write the subpicture file /o/t.0001.bmp: It is a symbolic link",
         QStringLiteral(
             "Не удаётся записать файл субтитра /o/t.0001.bmp: Это символическая ссылка")},
        {"the file's line below, with the reader's hint", kStringAviHeader,
         "AVI header read error\n/v/a: b.avi: the file is empty",
         QStringLiteral("Ошибка чтения заголовка AVI\n/v/a: b.avi: файл пуст")},
        {"the file's line below, with our own reason", kStringFileUnopenable,
         "This file cannot be opened\n/dev/x: Not a regular file",
         QStringLiteral("Этот файл не удаётся открыть\n/dev/x: Это не обычный файл")},
        {"the file's line below, with the C library's reason", kStringFileUnopenable,
         "This file cannot be opened\n/v/x.avi: No such file or directory",
         QStringLiteral("Этот файл не удаётся открыть\n/v/x.avi: No such file or directory")},
        {"a text of another making stays", kStringNoMemory, "Something else entirely",
         QStringLiteral("Something else entirely")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TranslatedErrorText(row.id, row.english), row.russian) << row.name;
    }
}

// Every message of the translation file is translated, finished, and not
// its English source (but for the few that are the same by nature); the
// string table's texts, tool tips and error boxes, are all in it, but the
// script header, which is part of the file format.
TEST(RussianWindow, TheTranslationFileLeavesNothingInEnglish)
{
    QFile file(QStringLiteral(ORLECTO_SOURCE_DIR "/res/translations/orlecto_ru.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader ts(&file);
    int messages = 0;
    QString source;
    while (!ts.atEnd()) {
        ts.readNext();
        if (!ts.isStartElement()) {
            continue;
        }
        if (ts.name() == QLatin1String("source")) {
            source = ts.readElementText();
            ++messages;
        } else if (ts.name() == QLatin1String("translation")) {
            EXPECT_TRUE(ts.attributes().value(QLatin1String("type")).isEmpty())
                << "unfinished: " << source.toStdString();
            const QString text = ts.readElementText(QXmlStreamReader::IncludeChildElements);
            EXPECT_FALSE(text.trimmed().isEmpty()) << source.toStdString();
            EXPECT_TRUE(text != source || SameInBothLanguages(text)) << source.toStdString();
        }
    }
    EXPECT_FALSE(ts.hasError()) << ts.errorString().toStdString();
    EXPECT_GT(messages, 200);
    for (int id = 0; id < 2000; ++id) {
        const std::string_view english = StringResource(id);
        if (english.empty()) {
            continue;
        }
        const QString shown = TableText(id);
        if (id == kStringScriptHeader) {
            EXPECT_EQ(shown.toStdString(), english) << "the script header is part of the format";
        } else {
            EXPECT_NE(shown.toStdString(), english) << id;
        }
    }
}

// The picture editor's buttons each have a key of their own in Russian too.
TEST(RussianWindow, TheFormatListEditorHasUniqueMnemonics)
{
    SettingsOnDisk disk;
    CFormatListDlg list(PictureKind::Date, g_pSettings->datelist, g_pSettings->datecount);
    list.show();
    std::map<QString, QString> taken;
    for (QAbstractButton* button : list.findChildren<QAbstractButton*>()) {
        const QString key = QKeySequence::mnemonic(button->text()).toString();
        if (key.isEmpty()) {
            continue;
        }
        const auto [where, fresh] = taken.emplace(key, button->text());
        EXPECT_TRUE(fresh) << key.toStdString() << ": " << button->text().toStdString() << " and "
                           << where->second.toStdString();
    }
    EXPECT_EQ(taken.size(), 4u) << "Add, Update, Remove and Help";
}

// Qt's own dialogs speak Russian too: its translations are loaded.
TEST(RussianWindow, TheFileChooserIsQtsInRussian)
{
    fixtures::TempDir folder;
    ShownTexts english;
    ShownTexts russian;
    for (ShownTexts* texts : {&english, &russian}) {
        if (texts == &english) {
            window_test::WindowTranslation().reset();
        } else {
            window_test::SpeakRussian();
        }
        const std::unique_ptr<QFileDialog> chooser =
            MakeClipFileDialog(nullptr, QString::fromStdString(folder.path()));
        chooser->show();
        Shoot(*chooser, "file_chooser.png");
        *texts = TextsOf(*chooser, "file chooser");
    }
    ASSERT_EQ(english.size(), russian.size());
    int differ = 0;
    for (size_t i = 0; i < english.size(); ++i) {
        differ += english[i].text != russian[i].text;
    }
    EXPECT_GT(differ, 5);
    const auto has = [&russian](const QString& text) {
        return std::any_of(russian.begin(), russian.end(),
                           [&](const ShownText& shown) { return shown.text == text; });
    };
    EXPECT_TRUE(has(QStringLiteral("Клипы DV (*.avi *.dv *.dif *.mov *.mkv)")));
}

namespace {

// The batch command under environment's locale, on the settings of disk.
void RunBatch(const SettingsOnDisk& disk, const std::string& clip, const std::string& script,
              const QStringList& environment)
{
    QProcess batch;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& variable : {QStringLiteral("LANGUAGE"), QStringLiteral("LC_ALL"),
                                    QStringLiteral("LC_MESSAGES"), QStringLiteral("LANG")}) {
        env.remove(variable);
    }
    for (const QString& setting : environment) {
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    batch.setProcessEnvironment(env);
    batch.start(
        QStringLiteral(ORLECTO_BATCH_PATH),
        {QStringLiteral("--quiet"), QStringLiteral("--settings"), QString::fromStdString(disk.file),
         QString::fromStdString(clip), QString::fromStdString(script)});
    ASSERT_TRUE(batch.waitForFinished(120000));
    ASSERT_EQ(batch.exitCode(), 0) << batch.readAllStandardError().toStdString();
}

// Runs the window on clip into out/trip.sst, in the window's language of the
// moment.
void RunWindow(const std::string& clip, const fixtures::TempDir& out, const QString& stopText)
{
    Window shown;
    ASSERT_TRUE(shown.openClip(clip));
    shown.goToPage(1);
    shown.chooseTarget(out.file("trip.sst"));
    shown.goToPage(3);
    ASSERT_EQ(shown.dlg.m_nPage, 3);
    shown.clickStart();
    EXPECT_EQ(shown.dlg.m_btnStart->text(), stopText);
    ASSERT_TRUE(shown.waitForSound());
}

}  // namespace

// A run from the Russian window writes the very bytes of a run from the
// English window and of the batch command: the window's language never
// reaches an output. The caption's names of days and months follow the
// language of names: one chosen (English), or the user's locale (Russian
// here, LANG), never the window's translation.
TEST(RussianWindow, ARunWritesTheBytesOfAnEnglishRun)
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {fixtures::DvScene{30, {2003, 8, 15, 14, 45, 30}},
                     fixtures::DvScene{20, {2003, 8, 16, 9, 0, 0}}};
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    for (const std::string locale : {"en_US", ""}) {
        SettingsOnDisk disk;
        // One folder for every run: the script names it.
        fixtures::TempDir out;
        const auto takeFiles = [&out] {
            auto files = FilesOf(out.path());
            for (const auto& [name, bytes] : files) {
                fs::remove(out.file(name));
            }
            return files;
        };
        g_pSettings->formats = kFormatSst | kFormatSpumux | kFormatSrt | kFormatVtt;
        // Slot 1 is the built-in picture, which the file never stores.
        g_pSettings->datelist[2] = "dddd, d MMMM yyyy";
        g_pSettings->datecount = 3;
        g_pSettings->dateformat = 2;
        g_pSettings->locale = locale;
        RunWindow(clip, out, QStringLiteral("&С Т О П"));
        const auto fromRussian = takeFiles();
        window_test::WindowTranslation().reset();
        RunWindow(clip, out, QStringLiteral("&S T O P"));
        window_test::SpeakRussian();
        const auto fromEnglish = takeFiles();
        disk.settings->saveSettings();
        RunBatch(disk, clip, out.file("trip.sst"), {QStringLiteral("LANG=ru_RU.UTF-8")});
        const auto fromBatch = takeFiles();
        EXPECT_GT(fromRussian.size(), 4u) << locale;
        EXPECT_EQ(fromRussian.size(), fromEnglish.size()) << locale;
        EXPECT_EQ(fromRussian.size(), fromBatch.size()) << locale;
        for (const auto& [name, bytes] : fromRussian) {
            EXPECT_EQ(fromEnglish.count(name) ? fromEnglish.at(name) : "", bytes) << name;
            EXPECT_EQ(fromBatch.count(name) ? fromBatch.at(name) : "", bytes) << name;
        }
        const std::string& srt = fromRussian.count("trip.srt") ? fromRussian.at("trip.srt") : "";
        EXPECT_EQ(srt.find(locale.empty() ? "августа" : "August") != std::string::npos, true)
            << locale << ":\n"
            << srt;
    }
}

// The batch command's outputs are the same bytes under any locale when the
// language of names is chosen.
TEST(RussianWindow, TheBatchWritesTheSameBytesUnderAnyLocale)
{
    const std::string& clip = fixtures::CachedDvClip(fixtures::DvClipRecipe{});
    ASSERT_FALSE(clip.empty());
    SettingsOnDisk disk;
    fixtures::TempDir out;
    g_pSettings->formats = kFormatSst | kFormatSpumux | kFormatSrt | kFormatVtt;
    g_pSettings->locale = "en_US";
    disk.settings->saveSettings();
    std::map<std::string, std::string> first;
    for (const QStringList& environment :
         {QStringList{QStringLiteral("LANG=C")},
          QStringList{QStringLiteral("LANG=ru_RU.UTF-8"), QStringLiteral("LANGUAGE=ru")},
          QStringList{QStringLiteral("LC_ALL=ru_RU.UTF-8")}}) {
        RunBatch(disk, clip, out.file("trip.sst"), environment);
        auto files = FilesOf(out.path());
        for (const auto& [name, bytes] : files) {
            fs::remove(out.file(name));
        }
        if (first.empty()) {
            first = files;
            EXPECT_GT(first.size(), 4u);
        } else {
            EXPECT_TRUE(files == first) << environment.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// The names list calls each language by its own name and by its Russian one.
TEST(RussianWindow, TheNamesListNamesLanguagesInRussian)
{
    const std::vector<LanguageChoice> choices = LanguageChoices("");
    ASSERT_GT(choices.size(), 100u);
    EXPECT_EQ(choices.front().text, QStringLiteral("Ваш язык"));
    const auto textOf = [&choices](const std::string& name) {
        for (const LanguageChoice& choice : choices) {
            if (choice.name == name) {
                return choice.text;
            }
        }
        return QString();
    };
    EXPECT_EQ(textOf("de_DE"), QStringLiteral("Deutsch (немецкий, de_DE)"));
    EXPECT_EQ(textOf("ru_RU"), QStringLiteral("русский (ru_RU)"));
    EXPECT_EQ(LanguageOfNamesLine("fr_FR"), QStringLiteral("французский (fr_FR)"));
    EXPECT_EQ(LanguageOfNamesLine(""), QStringLiteral("ваш язык"));
    EXPECT_EQ(LanguageOfNamesLine("C"), QStringLiteral("C"));
}
