// Desktop keys, buttons and typed text as the game's virtual-key codes and Latin-1 characters.
#include <gtest/gtest.h>

#include "engine/keymap.h"

TEST(KeyMap, KeysBecomeVirtualKeyCodes) {
    const struct {
        const char* key;
        int code;
    } cases[] = {
        {"Backspace", 0x08},  {"Return", 0x0D},      {"Keypad Enter", 0x0D},
        {"Left Shift", 0x10}, {"Right Shift", 0x10}, {"Left Ctrl", 0x11},
        {"Right Ctrl", 0x11}, {"Escape", 0x1B},      {"Space", 0x20},
        {"Left", 0x25},       {"Up", 0x26},          {"Right", 0x27},
        {"Down", 0x28},       {"0", 0x30},           {"9", 0x39},
        {"A", 0x41},          {"Q", 0x51},           {"Z", 0x5A},
        {"-", 0xBD},          {".", 0xBE},           {"Pause", 0x13},
        {"F1", 0x70},         {"F3", 0x72},          {"F11", 0x7A},
        {"Left Alt", 0},      {"CapsLock", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hgeVirtualKeyFromKeyName(c.key), c.code) << c.key;
    }
}

TEST(KeyMap, LeftAndRightButtonsAreOneAndTwo) {
    EXPECT_EQ(hgeVirtualKeyFromMouseButton(1), 0x01);  // SDL numbers the right button 3
    EXPECT_EQ(hgeVirtualKeyFromMouseButton(3), 0x02);
    EXPECT_EQ(hgeVirtualKeyFromMouseButton(7), 0);
}

TEST(KeyMap, TypedTextBecomesLatin1) {
    const struct {
        const char* utf8;
        std::vector<int> latin1;
    } cases[] = {
        {"a", {'a'}},
        {"Z9 ", {'Z', '9', ' '}},
        {"\xC3\xA9", {0xE9}},  // e acute
        {"\xC3\xBF", {0xFF}},  // y diaeresis, the last Latin-1 character
        {"\xE2\x82\xAC", {}},  // the euro sign is not Latin-1
        {"\xF0\x9F\x98\x80"
         "b",
         {'b'}},           // an emoji is dropped, the letter after it stays
        {"\xC3", {}},      // a cut sequence
        {"\xC1\x81", {}},  // an overlong 'A'
        {"\x1F", {}},      // control characters are not typed text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hgeLatin1FromUtf8(c.utf8), c.latin1) << c.utf8;
    }
}

TEST(KeyMap, AKeyNameCountsOnlyWhenItsKeyIsWrittenBackUnderANameOfThatKey) {
    const struct {
        const char* name;
        int32_t key;  // SDL's key code; 0 for a refused name
    } cases[] = {
        {"l", 'l'},
        {"L", 'l'},                  // letters read in either case
        {"\xC3\xA9", 0xE9},          // e acute, a key of another layout
        {"Keypad 5", 0x4000005D},    // SDL's code of a key without a character
        {"Right Ctrl", 0x400000E0},  // the right copy is the left one to the game
        {"\xC1L", 0},                // overlong: SDL's upper-case L, written "L", read as l
        {"\xC0V", 0},                // overlong: SDL's control code 22
        {"\xC3", 0},                 // cut short
        {"\x16", 0},                 // a control byte
        {"Hyperspace", 0},
        {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hgeKeycodeFromName(c.name), c.key) << c.name;
    EXPECT_TRUE(hgeKeyHasName('l'));
    EXPECT_TRUE(hgeKeyHasName(0xE9));
    EXPECT_FALSE(hgeKeyHasName('L'));  // a code SDL never sends
    EXPECT_FALSE(hgeKeyHasName(22));   // its name is a control byte
    EXPECT_FALSE(hgeKeyHasName(0));
}
