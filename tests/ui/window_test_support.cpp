// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/window_test_support.h"

#include <QFile>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/color_button.h"

namespace window_test {

std::map<std::string, std::string> FilesOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// Offscreen's own screen is 800 x 600, smaller than the window at 100 % with a
// PAL clip. The tests get a desktop-sized first screen, and the two smaller
// ones the window must also fit on, side by side to its right
// (tests/ui/offscreen_screens.json, read where it stands: no program writes
// it, so programs running side by side always find it whole).
void UseOffscreenScreens()
{
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ORLECTO_OFFSCREEN_SCREENS);
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return done();
}

SettingsOnDisk::SettingsOnDisk() : file(dir.file("Orlecto.conf"))
{
    ::setenv("ORLECTO_SETTINGS", file.c_str(), 1);
    settings = std::make_unique<Settings>();
    g_pSettings = settings.get();
}

SettingsOnDisk::~SettingsOnDisk()
{
    g_pSettings = nullptr;
    settings.reset();
    ::unsetenv("ORLECTO_SETTINGS");
}

void SettingsOnDisk::reload()
{
    g_pSettings = nullptr;
    settings.reset();
    settings = std::make_unique<Settings>();
    g_pSettings = settings.get();
}

Window::Window()
{
    dlg.SetCompletionSound([this] { ++soundRequests; });
    dlg.show();
}

bool Window::openClip(const std::string& path)
{
    dlg.m_pageSource.SetFileChooser(
        [path](QWidget*, const QString&) { return QString::fromStdString(path); });
    dlg.m_pageSource.onChooseSource();
    QCoreApplication::processEvents();
    return g_pSettings->source == path;
}

void Window::chooseTarget(const std::string& scriptPath)
{
    dlg.m_pageTarget.SetFileChooser(
        [scriptPath](QWidget*, const QString&) { return QString::fromStdString(scriptPath); });
    dlg.m_pageTarget.SetMessageBox(
        [](QWidget*, QMessageBox::Icon, const QString&, const QString&) {});
    dlg.m_pageTarget.onChooseTarget();
    QCoreApplication::processEvents();
}

void Window::goToPage(int page)
{
    while (dlg.m_nPage < page && dlg.m_btnNext->isEnabled()) {
        dlg.m_btnNext->click();
    }
}

void Window::clickStart()
{
    dlg.m_btnStart->click();
}

bool Window::waitForSound(int n, int timeoutMs)
{
    return WaitUntil([this, n] { return soundRequests >= n; }, timeoutMs);
}

}  // namespace window_test
