// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "ui/page.h"
#include "ui/platform_dialogs.h"

class MessageTarget;

// The first page (template 113): the user picks the DV clip, which is opened
// in the settings record's reader, and sees its path and facts. Every open,
// whether it succeeded or not, is reported to the owner with WM_CLIP_OPENED;
// the owner reads from the reader whether a clip is open.
class CSourcePage : public CPage {
public:
    explicit CSourcePage(MessageTarget& owner);

    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // "Source AVI ...": the chooser, then openClip with its answer.
    void onChooseSource();
    // Opens path in the settings record's reader. On success source, the
    // shown path and the facts take the clip's; on failure (the reader has
    // shown why, and no clip is open) the path field shows path, and source
    // and the facts are emptied. WM_CLIP_OPENED is posted either way.
    bool openClip(const std::string& path);

    // Those of the open clip; empty while none is open.
    QString m_strFormat;
    QString m_strDuration;
    QString m_strType;

protected:
    void initPage(QWidget& page) override;

private:
    void fillControls();

    MessageTarget& m_owner;
    std::string m_failedPath;  // the file of the last open, when it failed
    FileChooser m_chooseFile = ChooseClipFile;
};
