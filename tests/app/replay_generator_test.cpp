// The C library's generator as a recording reads it and a playback sets it: reading draws
// nothing, setting it back repeats the numbers that followed, and a state that is not one is
// refused with the generator left as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/replay_file.h"
#include "app/replay_recorder.h"

namespace {

std::vector<int> Draw(int n) {
    std::vector<int> numbers;
    for (int k = 0; k < n; ++k) numbers.push_back(std::rand());
    return numbers;
}

TEST(LibraryGenerator, ReadingDrawsNothingAndSettingBackRepeatsTheNumbers) {
    std::srand(4242);
    const std::vector<int> unread = Draw(40);
    std::srand(4242);
    Draw(7);
    std::string state;
    ASSERT_TRUE(ReadLibraryGenerator(&state)) << "this build's C library is read whole";
    EXPECT_EQ(state.size(), REPLAY_LIBRARY_STATE_BYTES);
    const std::vector<int> after = Draw(33);
    EXPECT_EQ(after, std::vector<int>(unread.begin() + 7, unread.end()));
    // Set back twice, the second time over the words it is drawing from.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(SetLibraryGenerator(state));
        EXPECT_EQ(Draw(33), after);
    }
    // srand still seeds whatever state it is on.
    std::srand(4242);
    EXPECT_EQ(Draw(40), unread);
}

TEST(LibraryGenerator, AStateThatIsNotOneIsRefusedAndChangesNothing) {
    std::string state;
    ASSERT_TRUE(ReadLibraryGenerator(&state));
    std::string otherKind = state;
    otherKind[0] = 4;  // the first word: a kind of 4, another size than the default's
    std::string pastTheWords = state;
    pastTheWords[0] = static_cast<char>(5 * 31 + 3);  // a place beyond the 31 words
    const std::string cases[] = {"", state.substr(1), state + "x", otherKind, pastTheWords};
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.size());
        std::srand(99);
        const std::vector<int> expected = Draw(5);
        std::srand(99);
        EXPECT_FALSE(SetLibraryGenerator(bad));
        EXPECT_EQ(Draw(5), expected);
    }
}

}  // namespace
