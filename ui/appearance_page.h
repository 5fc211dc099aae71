#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/logfont.h"
#include "ui/font_choice.h"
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
class CAppearancePage {
public:
    // Runs the format list editor modally and answers its result; the
    // program's runner is exec(), tests drive the editor themselves.
    using EditorRunner = std::function<int(CFormatListDlg& editor)>;

    explicit CAppearancePage(CPreviewWnd& preview);
    ~CAppearancePage();
    CAppearancePage(const CAppearancePage&) = delete;
    CAppearancePage& operator=(const CAppearancePage&) = delete;

    // Builds the page at its template place in parent, fills it and shows it.
    QWidget* create(QWidget* parent);
    void destroy();
    QWidget* window() const { return m_window; }

    // A click on the preview has set x and y: the position fields follow.
    void onPreviewClicked();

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

private:
    void connectHandlers();
    void initPage();
    void fillPictureList(PictureKind kind);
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

    template <class Widget>
    Widget* control(int id) const;

    CPreviewWnd& m_preview;
    QPointer<QWidget> m_window;
    FontChooser m_chooseFont;
    EditorRunner m_runEditor;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
