// Save lines: encode and decode with tag and key, the hex text, scrambling, the digest, the key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "persist/codec.h"

namespace {

const std::string TAG = "T#0#L#E";
const std::string KEY = "#T0LE#";

std::string VariedText() {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += "weapon\t\"missile death ray II\"\t" + std::to_string(i * 37) + "\t" +
                std::to_string(1000 - i * i) + ".5\n";
    }
    return text;  // a few hundred bytes
}

TEST(Codec, SaveLikeTextsRoundTrip) {
    const std::string texts[] = {
        "A",
        "\"",
        "\t",
        "area\t\"Orion\"\t12\t3",
        "ship\t\"m item special drain tank 01\"\t1\t0\t\"\"\t45.25",
        "achi\t\"Combo kill\"\t7",
        std::string(60, 'x'),
        std::string(61, 'x'),
        std::string("\x01\x7F\x80\xFF high bytes", 15),
        VariedText(),
    };
    for (const std::string& text : texts) {
        std::string hex = EncodeText(text, TAG, KEY);
        ASSERT_FALSE(hex.empty()) << text;
        EXPECT_EQ(DecodeText(hex, TAG, KEY), text);
        // Another tag and key pair works just as well.
        EXPECT_EQ(DecodeText(EncodeText(text, "Q#1#Z#9", "#Q1Z9#"), "Q#1#Z#9", "#Q1Z9#"), text);
    }
}

TEST(Codec, EmptyTextGivesEmptyLineAndBack) {
    EXPECT_EQ(EncodeText("", TAG, KEY), "");
    EXPECT_EQ(DecodeText("", TAG, KEY), "");
}

TEST(Codec, OneCharacterLineLayout) {
    std::string hex = EncodeText("A", TAG, KEY);
    EXPECT_THAT(hex, ::testing::MatchesRegex("[0-9A-F]+"));
    EXPECT_EQ(hex.substr(0, 14), EncodeHex(std::vector<uint8_t>(TAG.begin(), TAG.end())));
    std::vector<uint8_t> bytes = DecodeHex(hex);
    ASSERT_GT(bytes.size(), 15u);
    // Input length 8 (the character and the 7-character tag), then the zero time stamp.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 7, bytes.begin() + 15),
              (std::vector<uint8_t>{8, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Codec, EncodedLinesAreFixedByTheFormat) {
    // Changing the scramble or digest constants breaks every save already written; these pin
    // them.
    EXPECT_EQ(EncodeText("A", TAG, KEY), "542330234C23450800000000000000145C73EFFFFD3E5560");
    EXPECT_EQ(EncodeText("area\t\"Orion\"\t12", TAG, KEY),
              "542330234C2345160000000000000042DB0EF23B9AAF0633AF986F4FE8BA340B005A97127A7200");
    EXPECT_EQ(HashText(""), "324508639-610839777");
    EXPECT_EQ(HashText("area\t\"Orion\"\t12"), "379581920-65641063");
}

TEST(Codec, EmptyTagWritesTheClassicHeader) {
    std::string hex = EncodeText("abc", "", KEY);
    EXPECT_EQ(hex.substr(0, 10), "4855463230");  // "HUF20"
    EXPECT_EQ(DecodeText(hex, "", KEY), "abc");
}

TEST(Codec, WrongKeyOrTagGivesEmptyText) {
    std::string hex = EncodeText("sector\t42", TAG, KEY);
    for (const char* key : {"#T0LF#", "#E0LT#", "", "#T0LE"}) {
        EXPECT_EQ(DecodeText(hex, TAG, key), "") << "key " << key;
    }
    // The header carries the tag too, so these fail before the end of the text is read.
    for (const char* tag : {"T#0#L#F", "U#0#L#E", "E#L#0#T", "", "T#0#L"}) {
        EXPECT_EQ(DecodeText(hex, tag, KEY), "") << "tag " << tag;
    }
}

// A line packed behind the right header whose text ends in the given tail instead of the tag, so
// that only the check of the text's end can refuse it.
std::string LineEndingIn(const std::string& plain, const std::string& tail) {
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    Scramble(bytes, KEY);
    std::vector<uint8_t> packed;
    EXPECT_TRUE(Compress(bytes, TAG.size() + 10 * bytes.size() + 10, TAG, packed));
    return EncodeHex(packed);
}

TEST(Codec, ATextNotEndingInTheTagGivesEmptyText) {
    EXPECT_EQ(LineEndingIn("sector\t42", TAG), EncodeText("sector\t42", TAG, KEY));
    EXPECT_EQ(DecodeText(LineEndingIn("sector\t42", TAG), TAG, KEY), "sector\t42");
    for (const char* tail : {"U#0#L#E", "T#0#L#F", "T#1#L#E", "T#0#L#", ""}) {
        EXPECT_EQ(DecodeText(LineEndingIn("sector\t42", tail), TAG, KEY), "") << "tail " << tail;
    }
}

TEST(Codec, LowerCaseHexDecodes) {
    std::string hex = EncodeText("item\t\"shield 02\"", TAG, KEY);
    std::string lower = hex;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    ASSERT_NE(lower, hex);
    EXPECT_EQ(DecodeText(lower, TAG, KEY), "item\t\"shield 02\"");
}

TEST(Codec, LineMissingItsLastDigitDecodesOnlyWithTheTagIntact) {
    int endingInZero = 0;
    for (int i = 0; i < 60; ++i) {
        std::string text = "kills\t" + std::to_string(i * 7919);
        std::string hex = EncodeText(text, TAG, KEY);
        std::string cut = hex.substr(0, hex.size() - 1);
        std::string back = DecodeText(cut, TAG, KEY);
        if (hex.back() == '0') {
            // The padded digit is the one that was dropped: nothing was lost.
            ++endingInZero;
            EXPECT_EQ(back, text);
        } else {
            EXPECT_TRUE(back.empty() || back == text) << text;
        }
    }
    EXPECT_GT(endingInZero, 0);
}

TEST(Codec, DamagedTagGivesEmptyText) {
    std::string hex = EncodeText("sector\t42", TAG, KEY);
    for (std::size_t i = 0; i < 14; ++i) {
        std::string damaged = hex;
        damaged[i] = damaged[i] == '7' ? '8' : '7';
        EXPECT_EQ(DecodeText(damaged, TAG, KEY), "") << "digit " << i;
    }
}

TEST(Codec, DamageElsewhereNeverBreaksTheDecoder) {
    // The codec may miss it (the save's check line catches it); it must not crash, overrun or
    // give back text of another length.
    const std::string text = VariedText().substr(0, 150);
    std::string hex = EncodeText(text, TAG, KEY);
    for (std::size_t i = 14; i < hex.size(); ++i) {
        for (char digit : {'0', 'F', 'z'}) {
            std::string damaged = hex;
            damaged[i] = digit;
            std::string back = DecodeText(damaged, TAG, KEY);
            EXPECT_TRUE(back.empty() || back.size() == text.size()) << i;
        }
    }
    std::mt19937 gen(11);
    for (int n = 0; n < 200; ++n) {
        std::string garbage(gen() % 80, ' ');
        for (char& c : garbage) {
            c = "0123456789ABCDEFabcdef#xyz"[gen() % 26];
        }
        EXPECT_EQ(DecodeText(garbage, TAG, KEY), "");
    }
}

TEST(Codec, LineThatCouldNotBeReadBackIsNotWritten) {
    // The decoder's room is ten times the packed size plus ten bytes. Without a key nothing
    // breaks up the repeats and this line packs far tighter than that: writing it would lose
    // it, so encoding fails instead and the caller learns at once.
    const std::string repetitive(5000, 'x');
    EXPECT_EQ(EncodeText(repetitive, TAG, ""), "");
    // Shorter repeats are written and read back.
    for (std::size_t n : {20u, 40u, 100u}) {
        std::string text(n, 'x');
        std::string hex = EncodeText(text, TAG, "");
        ASSERT_FALSE(hex.empty()) << n;
        EXPECT_EQ(DecodeText(hex, TAG, ""), text);
    }
    // The same text under the key scrambles into something that packs loosely enough.
    EXPECT_EQ(DecodeText(EncodeText(repetitive, TAG, KEY), TAG, KEY), repetitive);
}

TEST(Hex, UpperCaseOutAnyCaseIn) {
    EXPECT_EQ(EncodeHex(std::vector<uint8_t>{0x00, 0x0F, 0xA5, 0xFF}), "000FA5FF");
    EXPECT_EQ(DecodeHex("000fA5Ff"), (std::vector<uint8_t>{0x00, 0x0F, 0xA5, 0xFF}));
    EXPECT_TRUE(DecodeHex("").empty());
}

TEST(Hex, OddLengthAndStrangeCharacters) {
    EXPECT_EQ(DecodeHex("ABC"), (std::vector<uint8_t>{0xAB, 0xC0}));
    EXPECT_EQ(DecodeHex("7"), (std::vector<uint8_t>{0x70}));
    // Anything that is not a digit counts as 0.
    EXPECT_EQ(DecodeHex("G1-Z x"), (std::vector<uint8_t>{0x01, 0x00, 0x00}));
}

TEST(Scramble, UnscrambleUndoesIt) {
    std::mt19937 gen(12);
    for (std::size_t n : {0u, 1u, 2u, 7u, 255u, 256u, 1000u}) {
        std::vector<uint8_t> bytes(n);
        for (auto& b : bytes) {
            b = static_cast<uint8_t>(gen());
        }
        for (const std::string& key : {KEY, std::string("k"), std::string(300, '\xF0')}) {
            std::vector<uint8_t> work = bytes;
            Scramble(work, key);
            if (n > 8) {
                EXPECT_NE(work, bytes);
            }
            Unscramble(work, key);
            EXPECT_EQ(work, bytes) << "n " << n << " key length " << key.size();
        }
    }
}

TEST(Scramble, EmptyKeyLeavesBytesAlone) {
    std::vector<uint8_t> bytes{1, 2, 3, 250};
    Scramble(bytes, "");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 250}));
    Unscramble(bytes, "");
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 250}));
}

TEST(Scramble, OneChangedByteChangesEverythingAfterIt) {
    std::vector<uint8_t> a(40, 'a');
    std::vector<uint8_t> b = a;
    b[10] = 'b';
    Scramble(a, KEY);
    Scramble(b, KEY);
    for (std::size_t j = 0; j < a.size(); ++j) {
        if (j < 10) {
            EXPECT_EQ(a[j], b[j]) << j;
        } else {
            EXPECT_NE(a[j], b[j]) << j;
        }
    }
}

TEST(HashText, SameTextSameDigestInTheRightForm) {
    const std::string text = VariedText();
    EXPECT_EQ(HashText(text), HashText(std::string(text)));
    EXPECT_THAT(HashText(text), ::testing::MatchesRegex("[0-9]+-[0-9]+"));
    EXPECT_THAT(HashText("\xFF\x80\x81"), ::testing::MatchesRegex("[0-9]+-[0-9]+"));
}

TEST(HashText, AnyOneChangedCharacterChangesIt) {
    for (const std::string& text :
         {std::string("a"), std::string("area\t\"Orion\"\t12"), VariedText()}) {
        const std::string digest = HashText(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            for (int delta : {1, 2, 32, 128, 255}) {
                std::string changed = text;
                changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) + delta);
                EXPECT_NE(HashText(changed), digest) << "position " << i << " delta " << delta;
            }
        }
    }
}

TEST(SaveKey, BuiltFromFourPickedLetters) {
    EXPECT_EQ(MakeSaveTag({19, 26, 11, 4}), "T#0#L#E");
    EXPECT_EQ(MakeSaveKey({19, 26, 11, 4}), "#T0LE#");
    EXPECT_EQ(MakeSaveTag({0, 35, 0, 25}), "A#9#A#Z");
    // This build's pair follows the same pattern whatever its positions.
    const std::string& tag = SaveTag();
    ASSERT_EQ(tag.size(), 7u);
    EXPECT_THAT(tag, ::testing::MatchesRegex("[A-Z0-9]#[A-Z0-9]#[A-Z0-9]#[A-Z0-9]"));
    EXPECT_EQ(SaveKey(), std::string("#") + tag[0] + tag[2] + tag[4] + tag[6] + "#");
    EXPECT_EQ(DecodeText(EncodeText("x", SaveTag(), SaveKey()), SaveTag(), SaveKey()), "x");
}

}  // namespace
