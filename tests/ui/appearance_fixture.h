// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>

#include "preview/preview_wnd.h"
#include "settings/settings.h"
#include "tests/fixtures/scoped_time_zone.h"
#include "ui/appearance_page.h"

class QObject;

// A window like the main one: the appearance page at its place and a real
// preview of a real PAL clip (720 x 576) beside it, both working on one
// settings record that lives on a settings file of the test's own.
class AppearancePageTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Loads the record, opens the clip (unless told not to), shows the page.
    void Start(bool openClip = true);

    QWidget& control(int id) const;
    template <class Widget>
    Widget& control(int id) const
    {
        return *qobject_cast<Widget*>(&control(id));
    }

    // Picks entry index of a drop-down list, as the user does in its list.
    void Pick(int listId, int index);
    // Replaces the field's text by typing text into it.
    void Type(int fieldId, const QString& text);

    // What the preview paints now for the settings record.
    QImage PreviewPicture();
    // What the screen shows of the preview.
    QImage ShownPreview();
    // Whether both pictures of the preview agree where the preview draws
    // (it leaves its last column and row alone).
    static bool SameDrawnPixels(const QImage& a, const QImage& b);
    int previewPaints() const { return m_paints; }

    QByteArray FileBytes() const;

    fixtures::ScopedTimeZone m_utc{"UTC"};
    QTemporaryDir m_folder;
    QString m_settingsPath;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<QWidget> m_host;
    CPreviewWnd* m_preview = nullptr;
    std::unique_ptr<CAppearancePage> m_page;
    int m_paints = 0;

private:
    std::unique_ptr<QObject> m_paintCounter;
};
