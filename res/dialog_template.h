// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A dialog described as data: the window and its controls, with positions in
// dialog units of the dialog font. A horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height,
// so the layout grows with the font instead of being fixed in pixels. ui/
// turns a template into widgets.

enum class ControlKind : uint8_t {
    Text,      // static text, word-wrapped, drawn from the top
    Frame,     // static rectangle with a sunken edge
    Line,      // sunken line; vertical when narrower than high
    Picture,   // static bitmap; the text is the bitmap resource's number
    GroupBox,  // titled frame drawn around sibling controls
    PushButton,
    OwnerDrawButton,  // push button that paints itself
    RadioButton,      // automatic: checking one unchecks the rest of its group
    CheckBox,
    Edit,
    ComboBox,  // drop-down list; the text holds its items, one per line
    ListBox,
    UpDown,    // pair of arrows stepping a position within a range
    TrackBar,  // horizontal slider without tick marks
};

// Control styles; several may be or-ed together.
enum ControlStyle : uint32_t {
    kCsNone = 0,
    kCsHidden = 1u << 0,
    kCsDisabled = 1u << 1,
    kCsGroup = 1u << 2,     // starts a new group of radio buttons
    kCsDefault = 1u << 3,   // the default push button, pressed by Enter
    kCsPushLike = 1u << 4,  // radio button drawn as a push button
    kCsCenter = 1u << 5,    // text or edit contents centred
    kCsRight = 1u << 6,     // text right-aligned
    kCsReadOnly = 1u << 7,
    kCsMultiline = 1u << 8,     // edit field of several wrapped lines
    kCsNumber = 1u << 9,        // edit field that takes digits only
    kCsSetBuddyInt = 1u << 10,  // up-down writes its position into the control before it
    kCsNoToolTip = 1u << 11,    // no tool tip even when the string table has one by its id
};

inline constexpr int kNoControlId = -1;  // statics that code never addresses

struct DialogControl {
    int id;
    ControlKind kind;
    std::string_view text;
    int x, y, width, height;
    uint32_t style = kCsNone;
    // What a screen reader calls a control without a text of its own where
    // its tool tip does not say it (an up-down: what it changes).
    std::string_view accessibleName = {};
};

// Window styles of a dialog.
enum DialogStyle : uint32_t {
    kDsNone = 0,
    kDsChild = 1u << 0,       // a page inside another window, placed at x, y
    kDsSystemMenu = 1u << 1,  // title bar with the window menu and close box
    kDsMinimizeBox = 1u << 2,
    kDsCenter = 1u << 3,    // centred on the screen when shown
    kDsToolTips = 1u << 4,  // controls show the string-table entry of their id as tip
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int x, y, width, height;
    uint32_t style;
    std::string_view fontFace;
    int fontPointSize;
    std::span<const DialogControl> controls;
    // The translation context of the caption's and the controls' texts
    // (res/translatable.h): the name of the class that shows the dialog.
    std::string_view textContext = {};
};
