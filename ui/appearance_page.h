// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/logfont.h"
#include "ui/font_choice.h"
#include "ui/page.h"
#include "ui/picture_sample.h"

class CColorStatic;
class CFormatListDlg;
class CPreviewWnd;
class QComboBox;
class QLineEdit;

// The third page of the main window (template 115): the whole look of the
// caption. Every change goes into the settings record at once, and whatever
// the preview can show is repainted there at once. The object lives as long
// as the main window; its window only while the page is shown, and each new
// window fills its controls from the settings record again.
class CAppearancePage : public CPage {
public:
    // Runs the format list editor modally and answers its result; the
    // program's runner is exec(), tests drive the editor themselves.
    using EditorRunner = std::function<int(CFormatListDlg& editor)>;

    // preview is the main window's, which the page repaints after a change;
    // the main window makes it after its pages, so it may come later.
    explicit CAppearancePage(CPreviewWnd* preview = nullptr);
    void SetPreview(CPreviewWnd* preview) { m_pPreview = preview; }

    // A click on the preview has set x and y: the position fields follow.
    void onPreviewClicked() override;

    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    void setEditorRunner(EditorRunner runner) { m_runEditor = std::move(runner); }

    // The page's data, as its controls show it after the next fill.
    uint32_t m_nTimeFormat = 0;
    uint32_t m_nDateFormat = 0;
    int m_nX = 0;  // the caption position in pixels of the frame
    int m_nY = 0;
    int m_nAlign = 0;
    bool m_bOutline = false;
    LOGFONTA m_font;  // where the font chooser starts
    int m_nColor1 = 0;
    int m_nColor2 = 0;
    int m_nContrast1 = 0;
    int m_nContrast2 = 0;
    QString m_strColor1;
    QString m_strColor2;
    QString m_strContrast1;
    QString m_strContrast2;

protected:
    std::span<const CustomControl> customControls() const override;
    void initPage(QWidget& page) override;

private:
    void connectHandlers();
    void fillFromSettings();
    void takeLook();
    void setLevelArrows();
    void colourBoxes();
    void fillPictureList(PictureKind kind);
    void fillLanguageList();
    void setPosition();
    void colourSwatch(CColorStatic* swatch, int colour);
    void fillControls();
    void readControls();
    void repaintPreview();

    void onOrderClicked();
    void onLinesClicked();
    void onPositionChanged(bool horizontal);
    void onPicturePicked(PictureKind kind);
    void onAlignPicked();
    void onOutlineClicked();
    void onFontClicked();
    void onColourMoved(bool text, int position);
    void onContrastMoved(bool text, int position);
    void onEditPictures(PictureKind kind);
    void onLanguagePicked();

    template <class Widget>
    Widget* control(int id) const;

    CPreviewWnd* m_pPreview;
    FontChooser m_chooseFont;
    EditorRunner m_runEditor;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
