// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview/preview_wnd.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/message_target.h"
#include "platform/window_messages.h"
#include "settings/settings_values.h"

namespace {

// Keeps every message posted to it, as the main window would receive them.
class RecordingTarget : public MessageTarget {
public:
    using Message = std::tuple<unsigned, uintptr_t, intptr_t>;
    void post(unsigned message, uintptr_t wParam, intptr_t lParam) override
    {
        std::lock_guard lock(m_mutex);
        m_messages.emplace_back(message, wParam, lParam);
    }
    std::vector<Message> messages() const
    {
        // The copy is taken under the lock, so the caller compares a snapshot that a later post
        // cannot change.
        std::lock_guard lock(m_mutex);
        return m_messages;
    }

private:
    // Mutable because the const messages() has to lock it too.
    mutable std::mutex m_mutex;
    std::vector<Message> m_messages;
};

TEST(PreviewClick, LeftClickPostsClientCoordinates)
{
    SettingsValues settings;
    RecordingTarget target;
    CPreviewWnd preview(settings, &target);
    preview.resize(360, 288);
    preview.show();
    // The point comes back as it was clicked, in the window's own pixels: (100, 50) is not scaled
    // up although the window is only 360 by 288.
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(100, 50));
    // The right click must leave no trace: the list below holds the left click alone.
    QTest::mouseClick(&preview, Qt::RightButton, {}, QPoint(10, 20));
    EXPECT_EQ(target.messages(),
              (std::vector<RecordingTarget::Message>{{WM_PREVIEW_CLICK, 100, 50}}));
}

TEST(PreviewClick, TargetSetLaterReceivesTheClick)
{
    SettingsValues settings;
    RecordingTarget target;
    CPreviewWnd preview(settings);
    preview.resize(720, 576);
    preview.show();
    // No target is set yet, so this click is dropped, not kept for the target that follows.
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(5, 6));
    preview.SetClickTarget(&target);
    // The last pixel inside a window of 720 by 576, as coordinates count from 0.
    QTest::mouseClick(&preview, Qt::LeftButton, {}, QPoint(719, 575));
    EXPECT_EQ(target.messages(),
              (std::vector<RecordingTarget::Message>{{WM_PREVIEW_CLICK, 719, 575}}));
}

}  // namespace
