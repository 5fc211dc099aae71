// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/subtitle_app.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "tests/fixtures/temp_dir.h"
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

}  // namespace
