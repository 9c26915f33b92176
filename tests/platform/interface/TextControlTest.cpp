// SPDX-License-Identifier: MIT
// The text field: a table of keystrokes against the text, caret and selection they give, the
// clipboard's keys, the mouse putting the caret and selecting, the messages it sends, a text
// wider than the field, and its pixels.

#include "platform/interface/TextControl.h"

#include "platform/app/AppDefs.h"
#include "platform/app/Clipboard.h"
#include "platform/interface/Button.h"
#include "platform/interface/private/ControlLook.h"
#include "tests/platform/interface/ControlTest.h"

#include <string>
#include <vector>

namespace {

using control_test::ControlTest;
using platform::testing::same_color;

constexpr uint32 kInvoked = 'tinv';
constexpr uint32 kModified = 'tmod';

struct Key {
    uint32 key;
    uint32 modifiers = 0;
};

struct EditCase {
    const char* name;
    const char* start;
    // The selection before the keys, as byte offsets; the caret at `caret`.
    int32 anchor, caret;
    std::vector<Key> keys;
    const char* text;
    int32 selectionStart, selectionEnd, caretAfter;
};

constexpr uint32 kShift = B_SHIFT_KEY;
constexpr uint32 kCtrl = B_CONTROL_KEY;

// "é" is two bytes: the caret steps over it whole.
const std::vector<EditCase> kEditCases = {
    {"typing at the end", "ab", 2, 2, {{'c'}, {'D', kShift}}, "abcD", 4, 4, 4},
    {"typing replaces the selection", "pattern.rle", 0, 7, {{'x'}}, "x.rle", 1, 1, 1},
    {"typing in the middle", "ac", 1, 1, {{'b'}}, "abc", 2, 2, 2},
    {"typing a character of two bytes",
     "ab",
     1,
     1,
     {{0xe9}},
     "a\xc3\xa9"
     "b",
     3,
     3,
     3},
    {"backspace before the caret", "abc", 2, 2, {{B_BACKSPACE}}, "ac", 1, 1, 1},
    {"backspace at the start", "abc", 0, 0, {{B_BACKSPACE}}, "abc", 0, 0, 0},
    {"backspace a two-byte character", "a\xc3\xa9", 3, 3, {{B_BACKSPACE}}, "a", 1, 1, 1},
    {"backspace the selection", "abcd", 1, 3, {{B_BACKSPACE}}, "ad", 1, 1, 1},
    {"delete after the caret", "abc", 1, 1, {{B_DELETE}}, "ac", 1, 1, 1},
    {"delete at the end", "abc", 3, 3, {{B_DELETE}}, "abc", 3, 3, 3},
    {"delete the selection", "abcd", 3, 1, {{B_DELETE}}, "ad", 1, 1, 1},
    {"left and right",
     "abc",
     1,
     1,
     {{B_RIGHT_ARROW}, {B_RIGHT_ARROW}, {B_LEFT_ARROW}},
     "abc",
     2,
     2,
     2},
    {"left stops at the start", "ab", 0, 0, {{B_LEFT_ARROW}}, "ab", 0, 0, 0},
    {"right stops at the end", "ab", 2, 2, {{B_RIGHT_ARROW}}, "ab", 2, 2, 2},
    {"right over a two-byte character", "\xc3\xa9z", 0, 0, {{B_RIGHT_ARROW}}, "\xc3\xa9z", 2, 2, 2},
    {"home and end", "abc", 1, 1, {{B_END}}, "abc", 3, 3, 3},
    {"home", "abc", 2, 2, {{B_HOME}}, "abc", 0, 0, 0},
    {"shift selects to the right",
     "abcd",
     1,
     1,
     {{B_RIGHT_ARROW, kShift}, {B_RIGHT_ARROW, kShift}},
     "abcd",
     1,
     3,
     3},
    {"shift selects to the left", "abcd", 3, 3, {{B_LEFT_ARROW, kShift}}, "abcd", 2, 3, 2},
    {"shift with home and end", "abcd", 2, 2, {{B_END, kShift}}, "abcd", 2, 4, 4},
    {"shift home from the middle", "abcd", 2, 2, {{B_HOME, kShift}}, "abcd", 0, 2, 0},
    {"a selection shrinks back", "abcd", 1, 3, {{B_LEFT_ARROW, kShift}}, "abcd", 1, 2, 2},
    {"left collapses a selection to its start", "abcd", 1, 3, {{B_LEFT_ARROW}}, "abcd", 1, 1, 1},
    {"right collapses a selection to its end", "abcd", 3, 1, {{B_RIGHT_ARROW}}, "abcd", 3, 3, 3},
    {"ctrl+a selects all", "abcd", 2, 2, {{'a', kCtrl}}, "abcd", 0, 4, 4},
    {"ctrl+a with caps lock", "abcd", 2, 2, {{'A', kCtrl}}, "abcd", 0, 4, 4},
    {"ctrl+x cuts", "abcd", 1, 3, {{'x', kCtrl}}, "ad", 1, 1, 1},
    {"ctrl+c leaves the text", "abcd", 1, 3, {{'c', kCtrl}}, "abcd", 1, 3, 3},
    {"a typed space", "ab", 1, 1, {{B_SPACE}}, "a b", 2, 2, 2},
};

class TextControlTest : public ControlTest {
protected:
    BTextControl* AddField(const char* text, BRect frame = BRect(10, 10, 190, 30),
                           const char* label = nullptr) {
        BTextControl* field =
            Add(new BTextControl(frame, "field", label, text, new BMessage(kInvoked)));
        field->SetModificationMessage(new BMessage(kModified));
        return field;
    }

    void Focus(BTextControl* field) {
        Locked([&] { field->MakeFocus(true); });
    }

    // Text, selection start and end, caret.
    struct State {
        std::string text;
        int32 start = 0, end = 0, caret = 0;
    };
    State Read(BTextControl* field) {
        State state;
        window->Lock();
        state.text = field->Text();
        field->GetSelection(&state.start, &state.end);
        state.caret = field->CaretOffset();
        window->Unlock();
        return state;
    }

    std::optional<std::string> ClipboardText() {
        return display.Server().ClipboardInMemory().Text();
    }
};

TEST_F(TextControlTest, KeystrokesGiveTheirTextCaretAndSelection) {
    BTextControl* field = AddField("");
    Show();
    Focus(field);
    for (const EditCase& c : kEditCases) {
        SCOPED_TRACE(c.name);
        Locked([&] {
            field->SetText(c.start);
            field->Select(c.anchor, c.caret);
        });
        for (const Key& key : c.keys)
            Type(key.key, key.modifiers);
        const State state = Read(field);
        EXPECT_EQ(state.text, c.text);
        EXPECT_EQ(state.start, c.selectionStart);
        EXPECT_EQ(state.end, c.selectionEnd);
        EXPECT_EQ(state.caret, c.caretAfter);
    }
}

TEST_F(TextControlTest, WhileItHasTheFocusKeysBringWhatTheyTyped) {
    BTextControl* field = AddField("");
    BTextControl* other = AddField("", BRect(10, 40, 190, 60));
    BButton* button = Add(new BButton(BRect(10, 70, 90, 90), "button", "OK", nullptr));
    Show();
    const platform::NativeWindowId native = window->NativeWindow();
    EXPECT_FALSE(display.Server().TakesText(native));
    Focus(field);
    EXPECT_TRUE(display.Server().TakesText(native));
    // Shift+1 on the keyboard of the server's user: the key's own character and its text.
    ASSERT_TRUE(display.Server().InjectKey('1', kShift, native, 1, "!"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Read(field).text, "!");
    // From one field to another, the server hears nothing new; from a field to a button, and
    // when a disabled field has the focus, it hears that keys bring no text.
    Focus(other);
    EXPECT_TRUE(display.Server().TakesText(native));
    Locked([&] { button->MakeFocus(true); });
    EXPECT_FALSE(display.Server().TakesText(native));
    Locked([&] {
        field->SetEnabled(false);
        field->MakeFocus(true);
    });
    EXPECT_FALSE(display.Server().TakesText(native));
    Locked([&] { field->SetEnabled(true); });
    EXPECT_TRUE(display.Server().TakesText(native));
    // The focus removed with its view.
    Locked([&] { field->RemoveSelf(); });
    EXPECT_FALSE(display.Server().TakesText(native));
    delete field;
}

TEST_F(TextControlTest, CopyAndCutPutTheSelectionOnTheClipboardAndPasteTakesItsFirstLine) {
    BTextControl* field = AddField("glider.rle");
    Show();
    Focus(field);
    Locked([&] { field->Select(0, 6); });
    Type('c', kCtrl);
    EXPECT_EQ(ClipboardText(), "glider");
    // Nothing selected: the clipboard keeps what it has.
    Locked([&] { field->Select(3, 3); });
    Type('x', kCtrl);
    EXPECT_EQ(ClipboardText(), "glider");
    EXPECT_EQ(Read(field).text, "glider.rle");

    display.Server().ClipboardInMemory().SetText("gun\nsecond line");
    Locked([&] { field->Select(0, 6); });
    Type('v', kCtrl);
    ASSERT_TRUE(display.WaitUntil([&] { return Read(field).text == "gun.rle"; }));
    EXPECT_EQ(Read(field).caret, 3);

    Locked([&] { field->Select(3, 7); });
    Type('X', kCtrl);
    EXPECT_EQ(ClipboardText(), ".rle");
    EXPECT_EQ(Read(field).text, "gun");
}

TEST_F(TextControlTest, APasteAnsweredLateGoesWhereTheCaretIsThen) {
    BTextControl* field = AddField("ab");
    Show();
    Focus(field);
    display.Server().ClipboardInMemory().SetText("XY");
    display.Server().ClipboardInMemory().HoldAnswers(true);
    Type('v', kCtrl);
    Type(B_HOME);
    display.Server().ClipboardInMemory().HoldAnswers(false);
    ASSERT_TRUE(display.WaitUntil([&] { return Read(field).text == "XYab"; }));
    EXPECT_EQ(Read(field).caret, 2);
}

TEST_F(TextControlTest, EnterSendsTheMessageAndEditsTheModificationMessage) {
    BTextControl* field = AddField("a");
    Show();
    Focus(field);
    Type('b');
    // Moving the caret changes nothing, so it sends nothing.
    Type(B_LEFT_ARROW);
    Type(B_BACKSPACE);
    Type(B_ENTER);
    EXPECT_EQ(window->Codes(), (std::vector<uint32>{kModified, kModified, kInvoked}));
    EXPECT_EQ(Read(field).text, "b");
}

TEST_F(TextControlTest, TheWindowKeepsItsKeys) {
    // Tab moves the focus on, and Escape reaches the window's shortcut, not the text.
    BTextControl* first = AddField("one", BRect(10, 10, 190, 30));
    BTextControl* second = AddField("two", BRect(10, 40, 190, 60));
    window->AddShortcut(B_ESCAPE, 0, new BMessage('esc '));
    Show();
    Focus(first);
    Type(B_TAB);
    window->Lock();
    EXPECT_TRUE(second->IsFocus());
    window->Unlock();
    Type(B_ESCAPE);
    EXPECT_EQ(window->Codes(), std::vector<uint32>{'esc '});
    EXPECT_EQ(Read(first).text, "one");
    EXPECT_EQ(Read(second).text, "two");
}

TEST_F(TextControlTest, TheMousePutsTheCaretAndDragsASelection) {
    BTextControl* field = AddField("abcdefgh");
    Show();
    float xOfC = 0, xOfF = 0;
    window->Lock();
    // The middle of "c" and the middle of "f", from the text's start inside the field.
    const float left = 3;
    xOfC = left + field->StringWidth("ab") + field->StringWidth("c") / 2 + 1;
    xOfF = left + field->StringWidth("abcde") + field->StringWidth("f") / 2 + 1;
    window->Unlock();
    // A click takes the focus and puts the caret at the nearest boundary: after "c".
    Click(field, BPoint(xOfC, 10));
    State state = Read(field);
    EXPECT_EQ(state.caret, 3);
    EXPECT_EQ(state.start, state.end);
    window->Lock();
    EXPECT_TRUE(field->IsFocus());
    window->Unlock();

    Drag(field, BPoint(xOfF, 10), BPoint(xOfC, 10));
    state = Read(field);
    EXPECT_EQ(state.start, 3);
    EXPECT_EQ(state.end, 6);
    EXPECT_EQ(state.caret, 3);
}

TEST_F(TextControlTest, ALongTextScrollsToKeepTheCaretInsideTheField) {
    BTextControl* field = AddField("", BRect(10, 10, 70, 30));
    Show();
    Focus(field);
    for (int i = 0; i < 30; ++i)
        Type('m');
    // The caret stands inside the field's border at the right, and nothing is drawn on the
    // border or beyond it.
    const rgb_color text = platform::ControlLook::Text(true);
    bool caretInside = false;
    for (float x = 40; x < 59; ++x)
        caretInside |= same_color(Pixel(field, BPoint(x, 10)), text);
    EXPECT_TRUE(caretInside);
    for (float y = 0; y <= 20; ++y)
        EXPECT_FALSE(same_color(Pixel(field, BPoint(60, y)), text)) << y;
    Type(B_HOME);
    EXPECT_EQ(Read(field).caret, 0);
    bool caretAtStart = false;
    for (float x = 1; x < 6; ++x)
        caretAtStart |= same_color(Pixel(field, BPoint(x, 10)), text);
    EXPECT_TRUE(caretAtStart);
}

TEST_F(TextControlTest, PixelsOfTheLabelFieldSelectionAndFocus) {
    BTextControl* field = AddField("pattern.rle", BRect(10, 10, 190, 30), "Name:");
    Show();
    float divider = 0;
    window->Lock();
    divider = field->Divider();
    window->Unlock();
    EXPECT_GT(divider, 20);
    const BPoint borderTop(divider + 20, 0);
    const BPoint inside(divider + 110, 10);
    EXPECT_TRUE(same_color(Pixel(field, borderTop), platform::ControlLook::Border(true)));
    EXPECT_TRUE(same_color(Pixel(field, inside), {255, 255, 255, 255}));

    // The label's ink lies left of the divider.
    bool labelInk = false;
    for (float x = 0; x < divider - 4; ++x)
        for (float y = 4; y < 17; ++y)
            labelInk |= Pixel(field, BPoint(x, y)).red < 120;
    EXPECT_TRUE(labelInk);

    Focus(field);
    Locked([&] { field->Select(0, 7); });
    EXPECT_TRUE(same_color(Pixel(field, borderTop), platform::ControlLook::Focus()));
    EXPECT_TRUE(
        same_color(Pixel(field, BPoint(divider + 3, 3)), platform::ControlLook::Selection(true)));
    EXPECT_TRUE(same_color(Pixel(field, inside), {255, 255, 255, 255}));
    display.SaveWindow(window, MOXCEL_SHOT_FOLDER "/text-control.png");

    Locked([&] { field->SetEnabled(false); });
    EXPECT_TRUE(same_color(Pixel(field, borderTop), platform::ControlLook::Border(false)));
}

} // namespace
