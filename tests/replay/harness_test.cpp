// Tests of the replay harness itself: reading scripts and showing differences.
#include <gtest/gtest.h>

#include "engine/hge.h"
#include "tests/replay/script.h"
#include "tests/replay/text_diff.h"

namespace {

// A refused script fails the test through EXPECT_TRUE but does not stop it, so the script comes
// back however far it was filled. Callers must check the step count before indexing.
REPLAY_SCRIPT Parsed(const std::string& text) {
    REPLAY_SCRIPT script;
    std::string error;
    EXPECT_TRUE(ParseReplayScript(text, &script, &error)) << error;
    return script;
}

TEST(ReplayScript, ReadsEachCommandWithItsArguments) {
    REPLAY_SCRIPT s = Parsed(
        "seed 42\n"
        "# a comment line\n"
        "mouse 10 20.5   # and one after a command\n"
        "hold space\n"
        "tap escape\n"
        "click 480 380\n"
        "click ready Go\n"
        "click complete Next sector\n"
        "click object menu new\n"
        "type Tarn #1 willow\n"
        "until sector 3 400\n"
        "until dialog ready\n"
        "until no enemies 9\n"
        "pass one\n"
        "pass two\n"
        "end\n"
        "same one two\n"
        "wait 5\r\n"
        "pilot unarmed until dialog failed 900\n"
        "pilot 40\n");
    EXPECT_EQ(s.seed, 42u);
    // Twenty lines give 18 steps, because the seed and the whole-line comment add none. This is an
    // ASSERT because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(s.steps.size(), 18u);
    EXPECT_EQ(s.steps[0].op, REPLAY_OP::Mouse);
    EXPECT_FLOAT_EQ(s.steps[0].y, 20.5f);
    EXPECT_EQ(s.steps[1].key, hgeKey::Space);
    EXPECT_EQ(s.steps[2].key, hgeKey::Escape);
    EXPECT_EQ(s.steps[3].op, REPLAY_OP::ClickAt);
    EXPECT_EQ(s.steps[4].op, REPLAY_OP::ClickDialog);
    EXPECT_EQ(s.steps[5].item, "Next sector");
    EXPECT_EQ(s.steps[6].op, REPLAY_OP::ClickObject);
    EXPECT_EQ(s.steps[6].item, "menu new");
    // Typed text keeps its '#'.
    EXPECT_EQ(s.steps[7].text, "Tarn #1 willow");
    // A last number is the limit unless the condition needs it.
    EXPECT_EQ(s.steps[8].text, "sector 3");
    EXPECT_EQ(s.steps[8].count, 400);
    // "until dialog ready" ends without a number, so the default limit applies.
    EXPECT_EQ(s.steps[9].count, UNTIL_DEFAULT_LIMIT);
    EXPECT_EQ(s.steps[10].text, "no enemies");
    EXPECT_EQ(s.steps[10].count, 9);
    EXPECT_EQ(s.steps[13].op, REPLAY_OP::EndPass);
    // The second pass name lands in item. Both passes are declared earlier in the script, since
    // naming an unknown one is refused.
    EXPECT_EQ(s.steps[14].item, "two");
    // This line ends in \r\n, so the carriage return must not spoil the number.
    EXPECT_EQ(s.steps[15].count, 5);
    EXPECT_EQ(s.steps[16].item, "unarmed");
    EXPECT_EQ(s.steps[16].text, "dialog failed");
    EXPECT_EQ(s.steps[16].count, 900);
    // Without the word "unarmed" item stays empty, and a bare number is the frame count with no
    // condition.
    EXPECT_EQ(s.steps[17].item, "");
    EXPECT_EQ(s.steps[17].count, 40);
    EXPECT_TRUE(s.flies);
    EXPECT_FALSE(s.drawsPixels);
    // The long script has no pixel command, so a script of its own shows the flag being set.
    EXPECT_TRUE(Parsed("pixel 2 2\n").drawsPixels);
}

TEST(ReplayScript, RefusesABadLineAndNamesIt) {
    struct CASE {
        const char* text;
        const char* why;
    };
    const CASE cases[] = {
        {"wait\n", "line 1: needs a number of frames"},
        {"wait 0\n", "line 1: needs a number of frames"},
        {"wait 3\nwait 3x\n", "line 2: needs a number of frames"},
        {"tap f13\n", "line 1: needs one key name"},
        {"click nowhere Go\n", "line 1: needs X Y"},
        {"until sunrise\n", "line 1: unknown condition"},
        {"until dialog lunch\n", "line 1: unknown condition"},
        {"jump 3\n", "line 1: unknown command"},
        {"wait 1\nseed 3\n", "line 2: seed must come first"},
        {"pass a\npass a\n", "line 2: pass a again"},
        {"pass start\n", "line 1: needs one name other than start, final and -"},
        {"pass a\nsame a b\n", "line 2: no pass b"},
        {"type\n", "line 1: needs the text to type"},
        {"pilot unarmed\n", "line 1: needs a number of frames or until"},
        {"pilot until sunset\n", "line 1: needs a number of frames or until"},
    };
    for (const CASE& c : cases) {
        REPLAY_SCRIPT s;
        std::string error;
        EXPECT_FALSE(ParseReplayScript(c.text, &s, &error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test: the message
        // may go on after the expected words.
        EXPECT_EQ(error.rfind(c.why, 0), 0u) << c.text << " gave " << error;
    }
}

TEST(ReplayDiff, EqualListsGiveNothing) {
    // Equal lists leave out even the --- and +++ headers, so an empty result means no difference.
    EXPECT_EQ(UnifiedDiff({"a", "b"}, {"a", "b"}, "x", "y"), "");
    EXPECT_EQ(UnifiedDiff({}, {}, "x", "y"), "");
}

TEST(ReplayDiff, ShowsAChangeWithThreeLinesOfContext) {
    std::vector<std::string> before = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<std::string> after = before;
    after[4] = "five";
    EXPECT_EQ(UnifiedDiff(before, after, "expected", "actual"),
              "--- expected\n+++ actual\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+five\n 6\n 7\n 8\n");
}

TEST(ReplayDiff, SeparatesDistantChangesAndCountsInsertionsAndEnds) {
    std::vector<std::string> before = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    std::vector<std::string> after = {"new", "a", "b", "c", "d", "e", "f", "g", "h", "i"};
    EXPECT_EQ(UnifiedDiff(before, after, "e", "a"),
              "--- e\n+++ a\n@@ -1,3 +1,4 @@\n+new\n a\n b\n c\n@@ -7,4 +8,3 @@\n g\n h\n i\n-j\n");
    // Everything gone: the empty side names line 0.
    EXPECT_EQ(UnifiedDiff({"x"}, {}, "e", "a"), "--- e\n+++ a\n@@ -1,1 +0,0 @@\n-x\n");
}

TEST(ReplayDiff, SplitsLinesOfEitherEnding) {
    EXPECT_EQ(SplitLines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A line break ends a line instead of starting another, so two breaks give two lines, not
    // three.
    EXPECT_EQ(SplitLines("a\n\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
