// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gui_error_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <thread>

#include "res/string_table.h"

namespace {

// Closes the next error box that appears, as the user's click on OK would,
// after checking what it shows.
struct BoxSeen {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    bool ownerless = false;
};

void CloseNextBox(BoxSeen& seen)
{
    QTimer::singleShot(10, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            CloseNextBox(seen);  // not up yet
            return;
        }
        seen = {box->windowTitle(), box->text(), box->icon(), box->isModal(),
                box->parentWidget() == nullptr};
        box->button(QMessageBox::Ok)->click();
    });
}

void ExpectErrorBox(const BoxSeen& seen, const char* text)
{
    EXPECT_EQ(seen.caption, QStringLiteral("Error!"));
    EXPECT_EQ(seen.text, QString::fromLatin1(text));
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.ownerless);
}

TEST(GuiErrorBox, OnTheGuiThreadTheBoxShowsAtOnceWithoutDeadlock)
{
    GuiErrorBoxHandler handler;
    BoxSeen seen;
    CloseNextBox(seen);
    ShowErrorBox(kStringNotDv);
    ExpectErrorBox(seen, "This file not DV format");
}

TEST(GuiErrorBox, FromTheWorkerTheRealBoxShowsOnTheGuiThread)
{
    GuiErrorBoxHandler handler;
    BoxSeen seen;
    CloseNextBox(seen);
    std::atomic<bool> done = false;
    std::thread worker([&done] {
        ShowErrorBox(kStringFrameRead);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&done] { return done.load(); }, 30000);
    worker.join();
    ASSERT_TRUE(finished);
    ExpectErrorBox(seen, "Frame read error");
}

TEST(GuiErrorBox, TheWorkerWaitsForTheClickWhileTheGuiThreadRunsOn)
{
    std::atomic<bool> workerReturned = false;
    bool shownOnGuiThread = false;
    bool workerWaitedWhileShown = true;
    bool guiServedEventsWhileShown = false;
    QStringList texts;

    // Stands in for the user: while "the box is up" it lets the GUI thread
    // serve a timer, then clicks.
    GuiErrorBoxHandler handler([&](const QString& text) {
        texts << text;
        shownOnGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        bool timerFired = false;
        QTimer::singleShot(0, [&timerFired] { timerFired = true; });
        guiServedEventsWhileShown = QTest::qWaitFor([&timerFired] { return timerFired; }, 30000);
        QTest::qWait(50);
        workerWaitedWhileShown = workerWaitedWhileShown && !workerReturned;
    });

    std::thread worker([&workerReturned] {
        ShowErrorBox(kStringIndex);
        ShowErrorBox(kStringSubpictureWrite, "/tmp/trip.0001.bmp", ENOSPC);
        workerReturned = true;
    });
    const bool finished = QTest::qWaitFor([&] { return workerReturned.load(); }, 30000);
    worker.join();
    ASSERT_TRUE(finished);

    EXPECT_TRUE(shownOnGuiThread);
    EXPECT_TRUE(guiServedEventsWhileShown);
    EXPECT_TRUE(workerWaitedWhileShown) << "ShowErrorBox returned before the click";
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Index read error"),
                           QStringLiteral("Cannot write the subpicture file /tmp/trip.0001.bmp: "
                                          "No space left on device")}));
}

TEST(GuiErrorBox, RemovingTheHandlerRestoresThePreviousOne)
{
    ErrorBoxRecorder recorder;
    {
        GuiErrorBoxHandler handler([](const QString&) {});
        ShowErrorBox(kStringNoMemory);
    }
    ShowErrorBox(kStringNoMemory);
    EXPECT_EQ(recorder.numbers(), std::vector<int>{108});
}

}  // namespace

namespace {

// The GUI thread's loop has ended (the application quit under the window):
// a worker waiting for a box that no loop will deliver goes on, and its next
// box does not wait either, so the GUI thread may then join it.
TEST(GuiErrorBox, ReleasedWhenTheLoopHasEndedTheWorkerNeverWaits)
{
    GuiErrorBoxHandler handler([](const QString&) { ADD_FAILURE() << "no box is shown"; });
    std::atomic<int> returned = 0;
    std::thread worker([&returned] {
        ShowErrorBox(kStringFrameRead);
        ++returned;
        ShowErrorBox(kStringIndex);
        ++returned;
    });
    // No event is handled on this thread: the first request stays queued.
    QThread::msleep(200);
    EXPECT_EQ(returned.load(), 0) << "the worker waits while the box is queued";
    handler.releaseWaiters();
    worker.join();
    EXPECT_EQ(returned.load(), 2);
    QCoreApplication::processEvents();  // the queued delivery finds nothing to show
}

}  // namespace
