// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page.h"

#include "res/dialog_templates.h"

CPage::CPage(int templateId) : m_templateId(templateId) {}

CPage::~CPage()
{
    destroy();
}

QWidget* CPage::create(QWidget* parent)
{
    destroy();
    const DialogTemplate* pageTemplate = FindDialogTemplate(m_templateId);
    if (pageTemplate == nullptr) {
        return nullptr;
    }
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("page%1").arg(m_templateId));
    BuildDialog(*page, *pageTemplate, customControls());
    m_window = page;
    initPage(*page);
    page->show();
    return page;
}

void CPage::destroy()
{
    // The parent owns the window; deleting it now takes it off the parent at
    // once, so the next page is never built over a dying one.
    delete m_window.data();
}
