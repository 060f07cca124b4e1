// The player's data folder from the environment: XDG_DATA_HOME when absolute, else the home's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/data_folder.h"

namespace {

// Sets a variable for the test's while (null: unset) and puts it back.
class SCOPED_ENV {
  public:
    SCOPED_ENV(const char* name, const char* value) : name_(name) {
        // getenv may point into the environment itself, which a later setenv can change, so the
        // value is copied before Put runs.
        const char* old = std::getenv(name);
        // Unset and empty are different states to put back: had_ keeps them apart, as old_ is
        // empty in both.
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        Put(value);
    }
    ~SCOPED_ENV() { Put(had_ ? old_.c_str() : nullptr); }

  private:
    void Put(const char* value) {
        value != nullptr ? ::setenv(name_, value, 1) : ::unsetenv(name_);
    }
    // Held as a pointer, not copied: the name must outlive the object, as the string literals here
    // do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

TEST(PlayerDataFolder, FollowsTheXdgRuleAndIgnoresARelativeValue) {
    struct CASE {
        const char* dataHome;  // null: unset
        const char* home;
        const char* expected;
    };
    // A trailing slash is not doubled; with neither folder absolute ("data" and "home") the result
    // is empty rather than relative.
    const CASE cases[] = {
        {"/srv/data", "/home/p", "/srv/data/kosmar"},
        {"/srv/data/", "/home/p", "/srv/data/kosmar"},
        {nullptr, "/home/p", "/home/p/.local/share/kosmar"},
        {"", "/home/p", "/home/p/.local/share/kosmar"},
        {"data", "/home/p", "/home/p/.local/share/kosmar"},
        {"./data", "/home/p", "/home/p/.local/share/kosmar"},
        {"data", "home", ""},
        {nullptr, nullptr, ""},
        {"/", "/home/p", "/kosmar"},
    };
    for (const CASE& c : cases) {
        SCOPED_ENV dataHome("XDG_DATA_HOME", c.dataHome);
        SCOPED_ENV home("HOME", c.home);
        EXPECT_EQ(PlayerDataFolder(), c.expected)
            << (c.dataHome ? c.dataHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

}  // namespace
