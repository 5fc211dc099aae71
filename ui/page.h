// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <span>

#include "ui/dialog_builder.h"

// One page of the main window. The object lives as long as the window; its
// window exists only while the page is shown, and each time it is created it
// fills its controls from the settings record again.
class CPage {
public:
    explicit CPage(int templateId);
    virtual ~CPage();
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    // Builds the page's template as a child dialog of parent at its template
    // place, fills its controls and shows it. An existing window goes first.
    QWidget* create(QWidget* parent);
    // Destroys the window; the object stays.
    void destroy();
    // nullptr while the page is not shown.
    QWidget* window() const { return m_window; }

    // The caption was placed by a click on the preview; pages that show its
    // position reload it.
    virtual void onPreviewClicked() {}

protected:
    // Controls a page makes itself, in place of their template kind.
    virtual std::span<const CustomControl> customControls() const { return {}; }
    // Connects the handlers and fills the controls of a new window.
    virtual void initPage(QWidget& page) { (void)page; }

private:
    int m_templateId;
    QPointer<QWidget> m_window;  // owned by its parent; also gone when the parent is
};
