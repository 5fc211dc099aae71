// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "res/control_ids.h"
#include "ui/dialog_builder.h"
#include "ui/product_version.h"

namespace about = control_id::about_box;

namespace {

// Checks the version text and the about box that shows it. Each dialog test builds its own
// CAboutDlg and inspects it unshown, except the last, which runs it until OK ends it.
TEST(ProductVersion, IsTheProjectVersionJoinedByCommas)
{
    EXPECT_EQ(GetProductVersion(), "1, 1, 2, 8");
}

TEST(AboutBox, ReadsOrlectoVersionAndTheProductVersion)
{
    CAboutDlg about;
    EXPECT_EQ(about.m_strVersion, QStringLiteral("Orlecto Version 1, 1, 2, 8"));
    EXPECT_EQ(ControlText(FindControl(about, about::kVersionLine)), about.m_strVersion)
        << "the template's own text is replaced";
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Orlecto"));
    EXPECT_EQ(about.size(), QSize(524, 198));
}

TEST(AboutBox, HasNoCloseBoxAndShowsItsPictureWhole)
{
    CAboutDlg about;
    EXPECT_FALSE(about.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(about.windowFlags() & Qt::WindowSystemMenuHint);

    const QLabel* picture = nullptr;
    // Text labels have a null pixmap and are passed over. With several pictures the last one found
    // counts.
    for (QLabel* label : about.findChildren<QLabel*>()) {
        picture = label->pixmap().isNull() ? picture : label;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), picture->size())
        << "drawn one to one, not cut or stretched";
}

TEST(AboutBox, OkClosesIt)
{
    CAboutDlg about;
    auto* ok = FindControlAs<QPushButton>(about, control_id::kOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    // exec blocks until the dialog closes, so the click is queued beforehand and is delivered by
    // the event loop that exec starts.
    QTimer::singleShot(0, ok, &QPushButton::click);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

}  // namespace
