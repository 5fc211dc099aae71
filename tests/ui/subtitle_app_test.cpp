// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/subtitle_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/settings.h"
#include "settings/settings_bytes.h"
#include "settings/settings_file.h"
#include "settings/settings_values.h"
#include "platform/window_messages.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/fixtures/sparse_dv_clip.h"
#include "tests/fixtures/temp_dir.h"
#include "ui/color_button.h"
#include "ui/main_dlg.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// ORLECTO_SETTINGS names path while the object lives.
class SettingsFileNamed {
public:
    explicit SettingsFileNamed(const std::string& path) : m_old(qgetenv("ORLECTO_SETTINGS"))
    {
        qputenv("ORLECTO_SETTINGS", QByteArray::fromStdString(path));
    }
    ~SettingsFileNamed() { qputenv("ORLECTO_SETTINGS", m_old); }

private:
    QByteArray m_old;
};

// What the user meets while the program runs: every error box is answered
// with OK (its text kept), and the main window is closed with its close box
// as soon as it is the window the user works in.
struct UserAtTheWindow {
    std::vector<QString> boxes;
    bool windowSeen = false;
    std::function<void()> whileABoxIsShown;

    static CMainDlg* shownMainWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<CMainDlg*>(widget); window && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }

    void watch()
    {
        QTimer::singleShot(10, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->text());
                if (whileABoxIsShown) {
                    whileABoxIsShown();
                }
                box->button(QMessageBox::Ok)->click();
            } else if (CMainDlg* window = shownMainWindow()) {
                windowSeen = true;
                window->close();
                return;
            }
            watch();
        });
    }
};

TEST(SubtitleApp, SettingsFileWithALineItCannotReadIsNamedOnceAndNeverWritten)
{
    fixtures::TempDir dir;
    const std::string file = dir.file("Orlecto.conf");
    const std::string stored = "[General]\nstep: 1\nscale=0\n";
    std::ofstream(file, std::ios::binary) << stored;
    SettingsFileNamed named(file);

    UserAtTheWindow user;
    user.watch();
    EXPECT_EQ(CSubtitleApp().run(QString()), 0);

    EXPECT_TRUE(user.windowSeen);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].toStdString(),
              "The settings file " + file +
                  " cannot be read (line 2). The program uses the default settings and leaves "
                  "the file as it is.");
    EXPECT_EQ(ReadAll(file), stored) << "the close box saves \"scale\" and the record";
}

// A hand-edited or damaged file: values of the wrong kind or size and values
// out of their range. One box names each before the window opens; the file
// keeps them until the program saves its settings at its end, which writes
// the defaults in their place.
TEST(SubtitleApp, StoredValuesItCannotUseAreNamedBeforeAnySave)
{
    fixtures::TempDir dir;
    const std::string path = dir.file("Orlecto.conf");
    {
        SettingsFile file(path, SettingsAccess::ReadWrite);
        file.writeText("df02", std::string(30, 'd'));  // longer than a slot
        file.writeInt("step", 3);
        file.writeText("x", "0.5");                // a number typed in, not its 8 bytes
        file.writeBinary("y", EncodeDouble(1.5));  // below the frame
        file.writeBinary("font", std::vector<uint8_t>(59, 1));
        file.writeInt("align", 3);
        file.writeInt("color1", 16);
        file.writeInt("color2", -1);
        file.writeInt("contrast1", 16);
        file.writeInt("contrast2", 1000);
        file.writeInt("drawoutline", 0);  // in range: kept
        ASSERT_TRUE(file.save());
    }
    const std::string stored = ReadAll(path);
    SettingsFileNamed named(path);

    UserAtTheWindow user;
    std::vector<std::string> fileWhileShown;
    user.whileABoxIsShown = [&] { fileWhileShown.push_back(ReadAll(path)); };
    user.watch();
    EXPECT_EQ(CSubtitleApp().run(QString()), 0);

    EXPECT_TRUE(user.windowSeen);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].toStdString(),
              "In the settings file " + path +
                  ", these values cannot be used and take their defaults: \"df02\", \"step\", "
                  "\"x\", \"y\", \"font\", \"align\", \"color1\", \"color2\", \"contrast1\" and "
                  "\"contrast2\". The file keeps them as they are until the program saves its "
                  "settings.");
    EXPECT_EQ(fileWhileShown, std::vector<std::string>{stored});

    const SettingsFile saved(path, SettingsAccess::ReadOnly);
    const SettingsValues defaults;
    EXPECT_FALSE(saved.contains("df02"));
    EXPECT_EQ(saved.intValue("step"), defaults.step);
    EXPECT_EQ(saved.intValue("color1"), defaults.color1);
    EXPECT_EQ(saved.intValue("contrast2"), defaults.contrast2);
    const auto defaultX = EncodeDouble(defaults.x);
    EXPECT_EQ(saved.binaryValue("x", 8), std::vector<uint8_t>(defaultX.begin(), defaultX.end()));
    EXPECT_EQ(saved.binaryValue("font", 60)->size(), 60u);
    EXPECT_EQ(saved.intValue("drawoutline"), 0);
}

TEST(SubtitleApp, ReadableSettingsFileShowsNoBox)
{
    fixtures::TempDir dir;
    const std::string file = dir.file("Orlecto.conf");
    std::ofstream(file, std::ios::binary) << "[General]\n# the user's own note\nstep=1\n";
    SettingsFileNamed named(file);

    UserAtTheWindow user;
    user.watch();
    EXPECT_EQ(CSubtitleApp().run(QString()), 0);

    EXPECT_TRUE(user.windowSeen);
    EXPECT_TRUE(user.boxes.empty());
    EXPECT_NE(ReadAll(file).find("# the user's own note\n"), std::string::npos);
}

// Ends the test program with a message when the program under test has not
// ended in time: a hang fails the test instead of stopping the suite.
class Watchdog {
public:
    explicit Watchdog(const char* what) : m_thread([this, what] { watch(what); }) {}
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

private:
    void watch(const char* what)
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, std::chrono::minutes(2), [this] { return m_done; })) {
            std::fprintf(stderr, "%s: the program did not end\n", what);
            std::_Exit(1);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    std::thread m_thread;
};

// The user of a session that ends: a run whose every subpicture fails (a
// folder stands where each picture goes), so the job waits on its error box,
// and the session quits the application while the box is up, or before the
// window has taken the job's request (the window's thread busy elsewhere).
struct SessionThatEnds {
    bool beforeTheBoxShows = false;
    std::string scriptPath;
    std::vector<QString> boxes;
    bool started = false;

    void watch()
    {
        QTimer::singleShot(10, [this] {
            if (started && beforeTheBoxShows) {
                // Long enough for the job to reach its first picture and
                // wait; no event is handled meanwhile, so its box is queued.
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                QCoreApplication::quit();
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->text());
                QCoreApplication::quit();
                return;
            }
            if (CMainDlg* window = UserAtTheWindow::shownMainWindow();
                window && !started && g_pSettings->clip.IsOpen()) {
                start(*window);
            }
            watch();
        });
    }

    void start(CMainDlg& window)
    {
        window.m_pageTarget.SetFileChooser(
            [this](QWidget*, const QString&) { return QString::fromStdString(scriptPath); });
        window.m_pageTarget.SetMessageBox(
            [](QWidget*, QMessageBox::Icon, const QString&, const QString&) {});
        window.m_pageTarget.onChooseTarget();
        while (window.m_nPage < 3 && window.m_btnNext->isEnabled()) {
            window.m_btnNext->click();
        }
        window.m_btnStart->click();
        started = true;
    }
};

TEST(SubtitleApp, QuittingWhileTheJobWaitsForAnErrorBoxEndsTheProgram)
{
    fixtures::DvClipRecipe recipe;
    recipe.scenes = {fixtures::DvScene{30, {2003, 8, 15, 14, 45, 30}},
                     fixtures::DvScene{20, {2003, 8, 15, 14, 50, 0}}};
    const std::string& clip = fixtures::CachedDvClip(recipe);
    ASSERT_FALSE(clip.empty());
    fixtures::TempDir dir;
    const std::string file = dir.file("Orlecto.conf");
    // The script and the spumux list: two pictures per event, so the job
    // asks for its next box at once after the first is closed.
    std::ofstream(file, std::ios::binary) << "[General]\nformats=3\n";
    SettingsFileNamed named(file);
    for (int number = 1; number <= 9; ++number) {
        for (const char* suffix : {".bmp", ".png"}) {
            std::filesystem::create_directory(
                dir.file("trip.000" + std::to_string(number) + suffix));
        }
    }

    for (const bool beforeTheBoxShows : {false, true}) {
        SessionThatEnds session;
        session.beforeTheBoxShows = beforeTheBoxShows;
        session.scriptPath = dir.file("trip.sst");
        session.watch();
        {
            Watchdog watchdog("quit while the job waits for an error box");
            EXPECT_EQ(CSubtitleApp().run(QString::fromStdString(clip)), 0);
        }
        EXPECT_TRUE(session.started);
        if (!beforeTheBoxShows) {
            ASSERT_EQ(session.boxes.size(), 1u);
            // The folders at the pictures' names refuse the run in its box.
            EXPECT_TRUE(session.boxes[0].startsWith(QStringLiteral("Nothing was written:")))
                << session.boxes[0].toStdString();
        }
    }
}

}  // namespace

// A stop signal (SIGTERM at logout, SIGHUP) during a run closes the window as
// its close box does: the run stops with a whole script, the zoom is saved,
// and the program ends with 0.
TEST(SubtitleApp, AStopSignalDuringARunClosesTheWindowCleanly)
{
    for (int signal : {SIGTERM, SIGHUP}) {
        fixtures::TempDir dir;
        const std::string file = dir.file("Orlecto.conf");
        std::ofstream(file, std::ios::binary) << "[General]\nscale=1\n";
        SettingsFileNamed named(file);
        const std::string clip = dir.file("long.avi");
        fixtures::SparseDvClip sparse;
        ASSERT_TRUE(sparse.Write(clip, 25 * 60 * 20, SYSTEMTIME{2004, 3, 2, 9, 10, 0, 0, 0}, 1));
        bool signalled = false;
        // A timer of this scope, so nothing of it runs after the test.
        QTimer driver;
        driver.setInterval(10);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            CMainDlg* window = UserAtTheWindow::shownMainWindow();
            if (window != nullptr && window->m_pJob == nullptr && !signalled &&
                g_pSettings->clip.IsOpen()) {
                window->m_btnFull->click();
                g_pSettings->targetdir = dir.path();
                g_pSettings->pattern = "Trip";
                window->post(WM_TARGET_CHANGED, 0, 0);
                QCoreApplication::processEvents();
                for (int page = 0; page < 3; ++page) {
                    window->m_btnNext->click();
                }
                window->m_btnStart->click();
            } else if (window != nullptr && window->m_pJob != nullptr && !signalled &&
                       window->m_pageSummary.m_strSubpictures.toInt() >= 2) {
                signalled = true;
                ::kill(::getpid(), signal);
            }
        });
        driver.start();
        Watchdog watchdog("a stop signal during a run");
        EXPECT_EQ(CSubtitleApp().run(clip), 0);
        EXPECT_TRUE(signalled);
        const std::string script = ReadAll(dir.file("Trip.sst"));
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(script.substr(script.size() - 2), "\r\n");
        EXPECT_NE(ReadAll(file).find("scale=0"), std::string::npos) << ReadAll(file);
    }
}

// A settings file the program can read but not write: its values are used
// as the batch command uses them, one box says why nothing will be saved,
// and the file stays as it was.
TEST(SubtitleApp, ASettingsFileThatCannotBeWrittenIsUsedAndNamedOnce)
{
    fixtures::TempDir dir;
    const std::string file = dir.file("Orlecto.conf");
    const std::string content = "[General]\nstep=2\nscale=0\n";
    std::ofstream(file, std::ios::binary) << content;
    // No write bits; for root, whom they do not stop, the file is made
    // immutable as well.
    ::chmod(file.c_str(), 0444);
    const bool immutable =
        ::geteuid() == 0 && std::system(("chattr +i '" + file + "' 2>/dev/null").c_str()) == 0;
    struct Undo {
        std::string file;
        bool immutable;
        ~Undo()
        {
            if (immutable) {
                [[maybe_unused]] const int status =
                    std::system(("chattr -i '" + file + "'").c_str());
            }
            ::chmod(file.c_str(), 0644);
        }
    } undo{file, immutable};
    if (const int fd = ::open(file.c_str(), O_RDWR); fd >= 0) {
        ::close(fd);
        GTEST_SKIP() << "the file stays writable here";
    }
    SettingsFileNamed named(file);

    UserAtTheWindow user;
    int stepSeen = -1;
    int scaleSeen = -1;
    user.whileABoxIsShown = [&] {
        stepSeen = g_pSettings ? g_pSettings->step : -1;
    };
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (CMainDlg* window = UserAtTheWindow::shownMainWindow()) {
            scaleSeen = scaleSeen < 0 ? window->m_bHalfScale : scaleSeen;
            window->m_btnHalf->click();
        }
    });
    probe.start();
    user.watch();
    EXPECT_EQ(CSubtitleApp().run(QString()), 0);

    EXPECT_TRUE(user.windowSeen);
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_TRUE(user.boxes[0].contains(QString::fromStdString(file))) << user.boxes[0].toStdString();
    EXPECT_TRUE(user.boxes[0].contains(QLatin1String("will not be saved")));
    EXPECT_EQ(stepSeen, 2);
    EXPECT_EQ(scaleSeen, 0);
    EXPECT_EQ(ReadAll(file), content);
}
