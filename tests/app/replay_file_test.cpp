// The replay file's writer and reader: what goes in comes out, and a file that is not whole,
// not ours or not this game's is refused with a reason.
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr char kVersion[] = "1.0";
constexpr char kRules[] = "0123456789abcdef";

hgeFrameCodes Frame(float x, float y, int key = 0, int character = 0) {
    hgeFrameCodes in;
    in.delta = 0.02f;
    in.mouseX = x;
    in.mouseY = y;
    in.key = key;
    in.character = character;
    return in;
}

// Frames of every kind the stream tells apart: quiet runs, whole and fractional pointer moves,
// far jumps, keys and characters, held keys going down and up, the pointer leaving the window,
// a frame time that changes.
std::vector<hgeFrameCodes> EveryKindOfFrame() {
    std::vector<hgeFrameCodes> frames;
    frames.push_back(Frame(0, 0));
    for (int k = 0; k < 300; ++k) frames.push_back(Frame(0, 0));  // a long quiet run
    frames.push_back(Frame(5, -3));                               // a small whole step
    // A step's byte holds -127..127: a step of exactly 128 either way is a whole position.
    frames.push_back(Frame(133, -131));         // +128, -128
    frames.push_back(Frame(6, -4));             // -127, +127
    frames.push_back(Frame(-122, 124));         // -128, +128
    frames.push_back(Frame(900, 955));          // a far whole jump
    frames.push_back(Frame(900.625f, 417.3f));  // fractional
    frames.push_back(Frame(-12.5f, 99999.0f));  // outside the window
    frames.push_back(Frame(10, 10, 0x41, 'A'));
    frames.push_back(Frame(10, 10, 0x01));  // a click without a character
    frames.push_back(Frame(10, 10, 0, 0xE9));
    hgeFrameCodes held = Frame(10, 10);
    held.held[0x01] = held.held[0x11] = held.held[0x25] = held.held[255] = true;
    frames.push_back(held);
    held.held[0x11] = false;
    held.held[0x20] = true;
    frames.push_back(held);
    hgeFrameCodes every = held;
    every.held.set();  // all 256 keys at once
    frames.push_back(every);
    hgeFrameCodes out = held;
    out.mouseOver = false;
    out.delta = 0.0173f;
    frames.push_back(out);
    out.delta = 0;
    frames.push_back(out);
    return frames;
}

REPLAY_FILE Sample(int start = REPLAY_START_CARRIED) {
    REPLAY_FILE r;
    r.gameVersion = kVersion;
    r.rulesIdentity = kRules;
    r.start = start;
    r.areaName = "Tarnwillow";
    r.sectorNumber = start == REPLAY_START_NEW ? 1 : 7;
    r.librarySeed = 0xDEADBEEF;
    if (start == REPLAY_START_SAVE) {
        // The C library's words: the first says kind 3 at place 7.
        r.libraryState.assign(REPLAY_LIBRARY_STATE_BYTES, '\x5A');
        r.libraryState.replace(0, 4, std::string("\x26\0\0\0", 4));
    }
    r.engineState = 0x853C49E6748FEA9BULL ^ 12345;
    r.gameplayState = 100018;
    r.sceneryState = -5;
    r.ambientState = 77;
    r.frameCounter = 1;
    r.dialogStates.assign(REPLAY_DIALOG_SLOTS, {});
    r.dialogStates[1] = {0, 2, 4, 0};
    r.dialogStates[4] = {1, 5};
    if (start != REPLAY_START_NEW)
        r.save = std::string("saved\r\nbytes\0with a zero", 25);
    if (start == REPLAY_START_CARRIED) {
        r.carried.itemSequence = 41;
        r.carried.armor = 0.1234567f;  // more digits than a save keeps
        r.carried.construction = 100;
        r.carried.energy = 612.0078125f;
        r.carried.items = {{"item energy base 0", "mitem energy base", 400, 1, 0.3333333f},
                           {"item energy base 1", "mitem energy base", 400, 1, 0.3333333f},
                           {"item shield basic 17", "mitem shield basic 17", 2.5e-7f, -3, 12}};
        r.carried.earned = {{"achi boss", 1}, {"achi combo", 0.7f}};
    }
    r.frames = EveryKindOfFrame();
    return r;
}

bool Decode(const std::string& bytes, REPLAY_FILE* out, std::string* why) {
    return DecodeReplay(bytes, kVersion, kRules, out, why);
}

void ExpectSame(const REPLAY_FILE& a, const REPLAY_FILE& b) {
    EXPECT_EQ(a.gameVersion, b.gameVersion);
    EXPECT_EQ(a.rulesIdentity, b.rulesIdentity);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.areaName, b.areaName);
    EXPECT_EQ(a.sectorNumber, b.sectorNumber);
    EXPECT_EQ(a.libraryState, b.libraryState);
    EXPECT_EQ(a.librarySeed, b.librarySeed);
    EXPECT_EQ(a.engineState, b.engineState);
    EXPECT_EQ(a.carried, b.carried);
    EXPECT_EQ(a.gameplayState, b.gameplayState);
    EXPECT_EQ(a.sceneryState, b.sceneryState);
    EXPECT_EQ(a.ambientState, b.ambientState);
    EXPECT_EQ(a.frameCounter, b.frameCounter);
    EXPECT_EQ(a.dialogStates, b.dialogStates);
    EXPECT_EQ(a.save, b.save);
    EXPECT_EQ(a.assists, b.assists);
    ASSERT_EQ(a.frames.size(), b.frames.size());
    for (std::size_t k = 0; k < a.frames.size(); ++k) {
        // Bit for bit: a float that only compares equal would still play another game.
        EXPECT_EQ(std::memcmp(&a.frames[k].mouseX, &b.frames[k].mouseX, 4), 0) << k;
        EXPECT_EQ(std::memcmp(&a.frames[k].delta, &b.frames[k].delta, 4), 0) << k;
        EXPECT_EQ(a.frames[k], b.frames[k]) << "frame " << k;
    }
}

TEST(ReplayFile, EveryFieldAndEveryKindOfFrameComesBackBitForBit) {
    for (int start : {REPLAY_START_NEW, REPLAY_START_CARRIED, REPLAY_START_SAVE}) {
        SCOPED_TRACE(start);
        const REPLAY_FILE in = Sample(start);
        const std::string bytes = EncodeReplay(in);
        ASSERT_FALSE(bytes.empty());
        REPLAY_FILE out;
        std::string why;
        ASSERT_TRUE(Decode(bytes, &out, &why)) << why;
        ExpectSame(in, out);
    }
}

TEST(ReplayFile, TheAssistsAreKeptAndAFileWithoutThemIsTheOlderForm) {
    const struct {
        const char* what;
        hgeAssists assists;
        uint8_t format;
    } cases[] = {
        {"none", {}, 2},
        {"the slowest pace", {kHgeSlowestPace, false, false, false}, 3},
        {"free energy", {100, true, false, false}, 3},
        {"the hull's two", {100, false, true, true}, 3},
        {"all", {60, true, true, true}, 3},
    };
    for (int start : {REPLAY_START_NEW, REPLAY_START_CARRIED}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            REPLAY_FILE in = Sample(start);
            in.assists = c.assists;
            const std::string bytes = EncodeReplay(in);
            ASSERT_FALSE(bytes.empty());
            EXPECT_EQ(uint8_t(bytes[14]), c.format);
            REPLAY_FILE out;
            std::string why;
            ASSERT_TRUE(Decode(bytes, &out, &why)) << why;
            ExpectSame(in, out);
        }
    }
    // A pace the settings do not offer is neither written nor read.
    REPLAY_FILE odd = Sample();
    odd.assists.pace = 75;
    EXPECT_TRUE(EncodeReplay(odd).empty());
}

TEST(ReplayFile, QuietFramesCostAlmostNothing) {
    REPLAY_FILE r = Sample(REPLAY_START_SAVE);
    r.frames.assign(REPLAY_MAX_FRAMES, Frame(480, 820));
    const std::string an_hour = EncodeReplay(r);
    ASSERT_FALSE(an_hour.empty());
    EXPECT_LT(an_hour.size(), 300u);
}

TEST(ReplayFile, AReplayOfAnotherGameIsRefusedWithItsVersion) {
    const std::string bytes = EncodeReplay(Sample());
    REPLAY_FILE out;
    std::string why;
    EXPECT_FALSE(DecodeReplay(bytes, "1.1", kRules, &out, &why));
    EXPECT_NE(why.find("made with Kosmar 1.0"), std::string::npos) << why;
    EXPECT_NE(why.find("rules differ"), std::string::npos) << why;
    // The same version with other rules (a build whose golden dumps moved) is refused too.
    EXPECT_FALSE(DecodeReplay(bytes, kVersion, "fedcba9876543210", &out, &why));
    EXPECT_NE(why.find("rules differ"), std::string::npos) << why;
    EXPECT_TRUE(out.frames.empty());
}

TEST(ReplayFile, ForeignNewerDamagedAndCutFilesAreRefused) {
    const std::string good = EncodeReplay(Sample());
    std::string newer = good;
    newer[14] = 4;  // the format number after the magic (3 is the form with assists)
    std::string older = good;
    older[14] = 1;
    struct CASE {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    const CASE cases[] = {
        {"empty", "", "not a Kosmar replay"},
        {"a save file", "4B4F534D4152\r\n", "not a Kosmar replay"},
        {"the magic alone", good.substr(0, 14), "cut short"},
        {"a newer format", newer, "newer form"},
        {"an older format", older, "older form"},
        {"the last byte gone", good.substr(0, good.size() - 1), "damaged"},
        {"a byte more", good + "x", "damaged"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        REPLAY_FILE out;
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, &out, &why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // Cut anywhere, or any byte changed, and the file is refused whole.
    for (std::size_t n = 0; n < good.size(); ++n) {
        REPLAY_FILE out;
        std::string why;
        EXPECT_FALSE(Decode(good.substr(0, n), &out, &why)) << "cut at " << n;
        EXPECT_TRUE(out.frames.empty());
        std::string flipped = good;
        flipped[n] = static_cast<char>(flipped[n] ^ 0x20);
        EXPECT_FALSE(Decode(flipped, &out, &why)) << "byte " << n;
        EXPECT_FALSE(why.empty());
    }
}

// Past the checksum (a file made on purpose), the frame reader still trusts nothing.
TEST(ReplayFile, TheFrameReaderRefusesStreamsThatDoNotAddUp) {
    const std::string stream = EncodeReplayFrames(EveryKindOfFrame());
    const uint32_t count = static_cast<uint32_t>(EveryKindOfFrame().size());
    std::vector<hgeFrameCodes> frames;
    ASSERT_TRUE(DecodeReplayFrames(stream, count, &frames));
    EXPECT_FALSE(DecodeReplayFrames(stream, count - 1, &frames));  // bytes left over
    EXPECT_FALSE(DecodeReplayFrames(stream, count + 1, &frames));  // a frame short
    EXPECT_TRUE(frames.empty());
    struct CASE {
        const char* name;
        std::string bytes;
        uint32_t count;
    };
    // A pointer's x as the change of its float's bits from 0: to a NaN.
    const std::string nan("\x03\x80\x80\x80\xFC\x0F", 6);
    const CASE cases[] = {
        {"a run of none", std::string("\x00\x00", 2), 1},
        {"a run longer than the file", std::string("\x00\x05", 2), 3},
        {"a run's length of more than 32 bits", std::string("\x00\xFF\xFF\xFF\xFF\x7F", 6), 1},
        {"a pointer at NaN", nan, 1},
        {"a key of 0", std::string("\x10\x00", 2), 1},
        {"the same held key twice", std::string("\x40\x01\x11\x11", 4), 1},
        {"an empty extra byte", std::string("\x80\x00", 2), 1},
        {"an unknown extra bit", std::string("\x80\x04", 2), 1},
        {"a frame time of an hour", std::string("\x80\x01\xEC\xA3\xE9\x8B\x01", 7), 1},
        {"a step from a fractional place", std::string("\x03\x80\x80\x80\xF2\x07\x01\x05", 8), 2},
        {"a byte missing", std::string("\x03\x80\x80\x80\xF2", 5), 1},
        {"more frames than an hour", std::string("\x00\x01", 2), REPLAY_MAX_FRAMES + 1},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeReplayFrames(c.bytes, c.count, &frames));
        EXPECT_TRUE(frames.empty());
    }
}

TEST(ReplayFile, AReplayOutsideTheBoundsIsNotWritten) {
    REPLAY_FILE longer = Sample();
    longer.frames.assign(REPLAY_MAX_FRAMES + 1, Frame(1, 1));
    EXPECT_TRUE(EncodeReplay(longer).empty());
    REPLAY_FILE noArea = Sample();
    noArea.areaName.clear();
    EXPECT_TRUE(EncodeReplay(noArea).empty());
    REPLAY_FILE noDialogs = Sample();
    noDialogs.dialogStates.clear();
    EXPECT_TRUE(EncodeReplay(noDialogs).empty());
    for (const std::string& words : {std::string(REPLAY_LIBRARY_STATE_BYTES - 4, '\0'),
                                     std::string(REPLAY_LIBRARY_STATE_BYTES, '\x01')}) {
        REPLAY_FILE notAState = Sample(REPLAY_START_SAVE);
        notAState.libraryState = words;
        EXPECT_TRUE(EncodeReplay(notAState).empty()) << words.size();
    }
}

// The carried state's names must be names the game could hold, its numbers numbers; and only a
// "Next sector" start has one.
TEST(ReplayFile, ACarriedStateOutsideTheBoundsIsNotWritten) {
    struct CASE {
        const char* name;
        std::function<void(REPLAY_FILE&)> spoil;
    };
    const CASE cases[] = {
        {"an item without a name", [](REPLAY_FILE& r) { r.carried.items[1].name.clear(); }},
        {"a list entry longer than a name field",
         [](REPLAY_FILE& r) { r.carried.items[0].listName.assign(REPLAY_MAX_NAME + 1, 'i'); }},
        {"an achievement without a name", [](REPLAY_FILE& r) { r.carried.earned[0].name.clear(); }},
        {"more items than a save holds",
         [](REPLAY_FILE& r) {
             r.carried.items.resize(REPLAY_MAX_CARRIED_ITEMS + 1, r.carried.items[0]);
         }},
        {"an energy of NaN", [](REPLAY_FILE& r) { r.carried.energy = std::nanf(""); }},
        {"an item's value at infinity",
         [](REPLAY_FILE& r) { r.carried.items[2].valueB = INFINITY; }},
        {"a negative item number", [](REPLAY_FILE& r) { r.carried.itemSequence = -1; }},
        {"carried items on a save's start", [](REPLAY_FILE& r) { r.start = REPLAY_START_SAVE; }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        REPLAY_FILE r = Sample(REPLAY_START_CARRIED);
        c.spoil(r);
        EXPECT_TRUE(EncodeReplay(r).empty());
    }
}

}  // namespace

namespace {

// The file's check as the writer makes it (FNV-1a, 64 bits, little-endian at the end), made
// again after a change past it.
std::string Rechecked(std::string bytes) {
    bytes.resize(bytes.size() - 8);
    uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    for (int k = 0; k < 8; ++k) bytes += static_cast<char>((h >> (8 * k)) & 0xFF);
    return bytes;
}

// A file made on purpose, its check right: an item number at the top of an int would overflow
// with the next item made, so the reader takes none beyond the bound.
TEST(ReplayFile, ACarriedItemNumberBeyondItsBoundIsRefused) {
    REPLAY_FILE sample = Sample(REPLAY_START_CARRIED);
    sample.carried.itemSequence = 0x13572468;  // a pattern to find in the file
    const std::string good = EncodeReplay(sample);
    const std::string pattern("\x68\x24\x57\x13", 4);
    const std::size_t at = good.find(pattern);
    ASSERT_NE(at, std::string::npos);
    for (uint32_t number : {uint32_t{0x7FFFFFFF}, uint32_t(REPLAY_MAX_ITEM_SEQUENCE) + 1,
                            uint32_t(REPLAY_MAX_ITEM_SEQUENCE)}) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((number >> (8 * k)) & 0xFF);
        REPLAY_FILE out;
        std::string why;
        const bool inBound = number <= uint32_t(REPLAY_MAX_ITEM_SEQUENCE);
        EXPECT_EQ(Decode(Rechecked(bytes), &out, &why), inBound) << number << ": " << why;
        if (inBound)
            EXPECT_EQ(out.carried.itemSequence, REPLAY_MAX_ITEM_SEQUENCE);
    }
    sample.carried.itemSequence = REPLAY_MAX_ITEM_SEQUENCE + 1;
    EXPECT_TRUE(EncodeReplay(sample).empty()) << "nor is one written";
}

}  // namespace
