// SPDX-License-Identifier: GPL-3.0-or-later
// The main window by keyboard and screen reader: first focus, tab order,
// mnemonics, roles and names on every page, F1 and closing Help.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <map>
#include <vector>

#include "res/control_ids.h"
#include "res/dialog_templates.h"
#include "tests/fixtures/dv_clip.h"
#include "tests/ui/window_test_support.h"
#include "ui/color_button.h"
#include "ui/help_wnd.h"

using window_test::SettingsOnDisk;
using window_test::WaitUntil;
using window_test::Window;

namespace {

// The key of a button's or a group's text ("&Next >>" gives Alt+N).
QKeySequence MnemonicOf(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return QKeySequence::mnemonic(button->text());
    }
    if (auto* group = qobject_cast<const QGroupBox*>(widget)) {
        return QKeySequence::mnemonic(group->title());
    }
    return {};
}

// Every button and group shown at once has a mnemonic of its own, every
// control a name, every radio button the role of one.
void ExpectKeysNamesAndRoles(CMainDlg& dlg, int page)
{
    std::map<QString, QString> taken;
    for (QWidget* widget : dlg.findChildren<QWidget*>()) {
        // The controls of the templates, not the parts inside them.
        if (!widget->isVisibleTo(&dlg) || ControlId(widget) == 0) {
            continue;
        }
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(face, nullptr);
        const bool button = qobject_cast<QAbstractButton*>(widget) != nullptr;
        if (button || qobject_cast<QGroupBox*>(widget)) {
            const QString key = MnemonicOf(widget).toString();
            EXPECT_FALSE(key.isEmpty()) << "page " << page << ": " << face->text(QAccessible::Name).toStdString();
            const auto [where, fresh] = taken.emplace(key, face->text(QAccessible::Name));
            EXPECT_TRUE(fresh || key.isEmpty()) << "page " << page << ": " << key.toStdString()
                                                << " of " << where->second.toStdString();
        }
        if (button && static_cast<QAbstractButton*>(widget)->isCheckable() &&
            (qobject_cast<QRadioButton*>(widget) || qobject_cast<QPushButton*>(widget))) {
            EXPECT_EQ(face->role(), QAccessible::RadioButton)
                << "page " << page << ": " << face->text(QAccessible::Name).toStdString();
        }
        if (widget->focusPolicy() & Qt::TabFocus) {
            EXPECT_FALSE(face->text(QAccessible::Name).isEmpty())
                << "page " << page << ": " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString();
        }
    }
}

}  // namespace

TEST(WindowKeyboard, FirstFocusOnSourceAndTabDownTheLeftPaneThenThePreview)
{
    SettingsOnDisk disk;
    Window window;
    CMainDlg& dlg = window.dlg;
    QWidget* source =
        FindControl(*dlg.m_pageSource.window(), control_id::source_page::kChooseButton);
    ASSERT_NE(source, nullptr);
    dlg.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return dlg.focusWidget() != nullptr; }, 5000));
    EXPECT_EQ(dlg.focusWidget(), source);
    std::vector<QWidget*> order;
    for (QWidget* at = source->nextInFocusChain(); at != source && order.size() < 40;
         at = at->nextInFocusChain()) {
        if ((at->focusPolicy() & Qt::TabFocus) && at->isVisibleTo(&dlg)) {
            order.push_back(at);
        }
    }
    const std::vector<QWidget*> expected = {
        static_cast<QWidget*>(dlg.m_btnExit),      dlg.m_btnPrev,   dlg.m_btnNext, dlg.m_btnFull,  dlg.m_btnHalf,
        dlg.m_editTimecode, dlg.m_editFrame, dlg.m_btnHelp, dlg.m_btnAbout, dlg.m_slider};
    std::vector<QWidget*> seen;
    for (QWidget* widget : order) {
        if (std::find(expected.begin(), expected.end(), widget) != expected.end()) {
            seen.push_back(widget);
        }
    }
    EXPECT_EQ(seen, expected);
    // The page's own controls come before the main window's.
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front()->parentWidget(), dlg.m_pageSource.window());
}

TEST(WindowKeyboard, EveryPageHasUniqueMnemonicsNamesAndRadioRoles)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
    ExpectKeysNamesAndRoles(window.dlg, 0);
    window.goToPage(1);
    window.chooseTarget(out.file("a.sst"));
    for (int page = 1; page <= 3; ++page) {
        window.goToPage(page);
        ASSERT_EQ(window.dlg.m_nPage, page);
        ExpectKeysNamesAndRoles(window.dlg, page);
    }
}

TEST(WindowKeyboard, F1OpensHelpAndEscapeOrCtrlWClosesIt)
{
    SettingsOnDisk disk;
    Window window;
    window.dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.dlg));
    for (const QKeySequence& close : {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
        QTest::keyClick(&window.dlg, Qt::Key_F1);
        auto* help = window.dlg.findChild<CHelpWnd*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_TRUE(help->topic().toString().contains(QLatin1String("Orlecto")))
            << help->topic().toString().toStdString();
        QPointer<CHelpWnd> shown(help);
        QTest::keySequence(help, close);
        EXPECT_TRUE(WaitUntil([&] { return shown.isNull() || !shown->isVisible(); }, 5000))
            << close.toString().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window.dlg));
    }
    EXPECT_TRUE(window.dlg.isVisible()) << "Escape in Help leaves the window";
}

// Space on a focused Next that the new page turns off must not leave the focus
// where Qt moves it (Exit, which a second Space would press): it goes to the
// new page's first control, on the summary page to START; a Next that stays
// on keeps it, so Space goes on paging.
TEST(WindowKeyboard, PagingBySpaceOnNextFocusesTheNewPagesFirstControl)
{
    SettingsOnDisk disk;
    fixtures::TempDir out;
    Window window;
    CMainDlg& dlg = window.dlg;
    ASSERT_TRUE(window.openClip(fixtures::CachedDvClip(fixtures::DvClipRecipe{})));
    dlg.activateWindow();
    dlg.m_btnNext->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return dlg.focusWidget() == dlg.m_btnNext; }, 5000));
    QTest::keyClick(dlg.m_btnNext, Qt::Key_Space);
    ASSERT_EQ(dlg.m_nPage, 1);
    EXPECT_EQ(dlg.focusWidget(),
              FindControl(*dlg.m_pageTarget.window(), control_id::target_page::kChooseButton));
    window.chooseTarget(out.file("a.sst"));
    dlg.m_btnNext->setFocus();
    QTest::keyClick(dlg.m_btnNext, Qt::Key_Space);
    ASSERT_EQ(dlg.m_nPage, 2);
    EXPECT_EQ(dlg.focusWidget(), dlg.m_btnNext);
    QTest::keyClick(dlg.m_btnNext, Qt::Key_Space);
    ASSERT_EQ(dlg.m_nPage, 3);
    EXPECT_EQ(dlg.focusWidget(), static_cast<QWidget*>(dlg.m_btnStart));
}
