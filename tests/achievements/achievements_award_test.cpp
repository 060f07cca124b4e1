// Tests of the achievement awards: thresholds, improvement, notices, drone steps and the
// counters other rules feed.
#include <cmath>
#include <limits>
#include <string>

#include "achievements/achievements.h"
#include "tests/support/rules_fixture.h"
#include "world/achi_state.h"

namespace {

// Feeds values and game events to the achievement rules and reads the outcome back from the earned
// list in the shared game state. The fixture supplies catalogue pictures and a ship at (400, 800),
// where a fresh icon starts. Tests that need a flight or a later sector call UpdateAchievements or
// PrepareEarnedIcons between awards. The table tests clear the list before each row, except the
// drone steps, where one record has to carry over.
class AchiAward : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        AddCatalogueGraphics();
        PlaceShip(400, 800);
    }

    // Gives null for a name that is not earned, which the tests use as their "not awarded" check.
    // The pointer belongs to the earned list, so look it up again after ClearAchievements.
    static EARNED_ACHI* Earned(const char* name) {
        return game->achi.earned.At(game->achi.earned.Find(name));
    }
};

// NaN compares false with everything, so it can meet neither an upper nor a lower threshold.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(AchiAward, EachAchievementQualifiesFromItsThreshold) {
    struct CASE {
        const char* name;
        float value;
        bool earned;
    };
    // Values sit close to both sides of a threshold. The interval qualifies strictly below 3.5,
    // the rest at or above their limit, so infinity fails "achi speed" but earns "achi master".
    // The unknown name fails however large its value.
    const CASE cases[] = {
        {"achi speed", 3.49f, true},   {"achi speed", 3.5f, false}, {"achi speed", kInf, false},
        {"achi combo", 1, false},      {"achi combo", 2, true},     {"achi catcher", 29.9f, false},
        {"achi catcher", 30, true},    {"achi line", 4, false},     {"achi line", 5, true},
        {"achi boss", 0.5f, false},    {"achi boss", 1, true},      {"achi shield", 30, true},
        {"achi shield", 29, false},    {"achi dron", 1, true},      {"achi shot", 19.9f, false},
        {"achi shot", 20, true},       {"achi repair", 49, false},  {"achi repair", 50, true},
        {"achi master", 74.9f, false}, {"achi master", 75, true},   {"achi kami", 4, false},
        {"achi kami", 5, true},        {"achi damage", 99, false},  {"achi damage", 100, true},
        {"achi veteran", 0, false},    {"achi veteran", 1, true},   {"achi repair", kNaN, false},
        {"achi speed", kNaN, false},   {"achi master", kInf, true}, {"achi unknown", 1e9f, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value));
        // Without this, the record from 3.49 would still be found in the 3.5 row and look like a
        // wrong award.
        ClearAchievements();
        AwardAchievement(c.name, c.value);
        EARNED_ACHI* record = Earned(c.name);
        ASSERT_EQ(record != nullptr, c.earned);
        if (record != nullptr) {
            // An exact comparison is right here, because the value is stored unchanged; the NaN
            // rows expect no record and never get this far.
            EXPECT_EQ(record->value, c.value);
            ASSERT_NE(record->icon, nullptr);
            EXPECT_EQ(record->icon->Name(), c.name);
            // Icon and record point at each other, so whatever removes one has to cut the other's
            // link.
            EXPECT_EQ(record->icon->record, record);
            EXPECT_EQ(record->icon->Depth(), 30);
            EXPECT_EQ(record->icon->X(), 400);
            EXPECT_EQ(record->icon->Y(), 800);
        }
    }
}

// A scene without any pictures.
class AchiWithoutPictures : public RulesTest {};

TEST_F(AchiWithoutPictures, AnAchievementWithoutIconGraphicsIsIgnored) {
    // 3 is well past the threshold of 1, so only the absent graphics can keep the list empty.
    AwardAchievement("achi boss", 3);
    EXPECT_EQ(game->achi.earned.Count(), 0);
}

// Only a value beating the one earned replaces it and flies again: lower for the interval,
// higher for the rest. A value equal to the earned one is no improvement either way.
TEST_F(AchiAward, OnlyABetterValueReplacesTheEarnedOneAndFliesAgain) {
    struct CASE {
        const char* name;
        float earned;
        float value;
        bool better;
    };
    // The refused values still meet their thresholds (3.1 is below 3.5, 5 reaches 5), so it is the
    // comparison with the earned value that turns them down.
    const CASE cases[] = {
        {"achi speed", 2.9f, 3.1f, false}, {"achi speed", 2.9f, 2.9f, false},
        {"achi speed", 2.9f, 2.5f, true},  {"achi kami", 6, 5, false},
        {"achi kami", 6, 6, false},        {"achi kami", 6, 7, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.earned) + " then " +
                     std::to_string(c.value));
        ClearAchievements();
        AwardAchievement(c.name, c.earned);
        ASSERT_NE(Earned(c.name), nullptr);
        // Moves the record out of the NEW state, so finding NEW again below can only come from the
        // second award.
        PrepareEarnedIcons();  // a later sector
        EARNED_ACHI* record = Earned(c.name);
        ASSERT_EQ(record->state, ACHI_STATE_EARLIER);

        AwardAchievement(c.name, c.value);
        EXPECT_EQ(record->value, c.better ? c.value : c.earned);
        EXPECT_EQ(record->state, c.better ? ACHI_STATE_NEW : ACHI_STATE_EARLIER);
        EXPECT_EQ(record->noticePending, c.better ? 1 : 0);
        // An improvement reuses the record rather than adding a second one under the same name.
        EXPECT_EQ(game->achi.earned.Count(), 1);
    }
}

TEST_F(AchiAward, AnImprovementWhileFlyingOnlyFlashesAgain) {
    AwardAchievement("achi kami", 5);
    // One update takes the icon from NEW to FLYING and uses up its first notice, so the notice
    // seen below belongs to the second award.
    UpdateAchievements(0);
    EARNED_ACHI* kami = Earned("achi kami");
    ASSERT_EQ(kami->state, ACHI_STATE_FLYING);
    AwardAchievement("achi kami", 6);
    EXPECT_EQ(kami->state, ACHI_STATE_FLYING);
    EXPECT_EQ(kami->noticePending, 1);
    EXPECT_EQ(kami->value, 6);
}

TEST_F(AchiAward, DroneKillsAreNoticedOnlyAtEveryFiftieth) {
    struct STEP {
        float value;
        int state;  // after the award
        int notice;
    };
    // 1 to 49 stay out of the list, 50 flies, 51 to 99 change silently, 100 flies again.
    const STEP steps[] = {{1, ACHI_STATE_HIDDEN, 0},   {49, ACHI_STATE_HIDDEN, 0},
                          {50, ACHI_STATE_NEW, 1},     {51, ACHI_STATE_ARRIVED, 0},
                          {99, ACHI_STATE_ARRIVED, 0}, {100, ACHI_STATE_NEW, 1}};
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.value);
        AwardAchievement("achi dron", s.value);
        EARNED_ACHI* dron = Earned("achi dron");
        ASSERT_NE(dron, nullptr);
        EXPECT_EQ(dron->value, s.value);
        // 51 finds ARRIVED only because the loop below let the icon of 50 land first.
        EXPECT_EQ(dron->state, s.state);
        EXPECT_EQ(dron->noticePending, s.notice);
        if (s.state == ACHI_STATE_HIDDEN) {
            EXPECT_FALSE(dron->icon->visible);
        }
        // Let a flying icon arrive before the next kill.
        for (int f = 0;
             f < 200 && dron->state != ACHI_STATE_ARRIVED && dron->state != ACHI_STATE_HIDDEN;
             ++f) {
            // The flight is roughly 840 pixels at 10 a frame, about 84 frames, so the limit of 200
            // is reached only if the icon never arrives.
            UpdateAchievements(0);
            game->frameCounter += 1;
        }
    }
}

TEST_F(AchiAward, AnEarlierDroneRecordAtFiftyOrBelowStaysHiddenNextSector) {
    struct CASE {
        float value;
        int state;
    };
    // Exactly 50 is hidden from the next sector on, as the drone list is kept in fifties.
    const CASE cases[] = {
        {49, ACHI_STATE_HIDDEN}, {50, ACHI_STATE_HIDDEN}, {51, ACHI_STATE_EARLIER}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.value);
        ClearAchievements();
        // AddEarned bypasses the award rules and leaves the icon null, so the icon checked below
        // was made by PrepareEarnedIcons.
        EARNED_ACHI* dron = AddEarned("achi dron");
        ASSERT_NE(dron, nullptr);
        dron->value = c.value;
        dron->state = ACHI_STATE_EARLIER;
        PrepareEarnedIcons();
        EXPECT_EQ(dron->state, c.state);
        ASSERT_NE(dron->icon, nullptr);
        EXPECT_EQ(dron->icon->record, dron);
    }
}

TEST_F(AchiAward, AddEarnedPointsAtItsRowAndRefusesUnknownNames) {
    EARNED_ACHI* dron = AddEarned("achi dron");
    ASSERT_NE(dron, nullptr);
    // The record refers to the catalogue's own row, not to a copy of it.
    EXPECT_EQ(dron->row, game->achi.catalogue.At(game->achi.catalogue.Find("achi dron")));
    EXPECT_STREQ(dron->row->text, "Dron Killer %.0f");
    EXPECT_EQ(dron->row->flags, ACHI_STEPS_OF_50);
    EXPECT_EQ(dron->value, 0);
    EXPECT_EQ(dron->state, 0);
    EXPECT_EQ(dron->icon, nullptr);
    EXPECT_EQ(AddEarned("achi nothing"), nullptr);
    // The refused name has left no empty record behind.
    EXPECT_EQ(game->achi.earned.Count(), 1);
}

TEST_F(AchiAward, NextValueCountsOnFromTheEarnedOne) {
    // Asking does not use the number up: the next call gives 1 again, and only an award moves it
    // on.
    EXPECT_EQ(NextAchievementValue("achi boss"), 1);
    AwardAchievement("achi boss", NextAchievementValue("achi boss"));
    AwardAchievement("achi boss", NextAchievementValue("achi boss"));
    EXPECT_EQ(Earned("achi boss")->value, 2);
    EXPECT_EQ(NextAchievementValue("achi boss"), 3);
}

TEST_F(AchiAward, ARunOfOneKindIsAwardedWhenAnotherKindEndsIt) {
    for (int i = 0; i < 8; ++i) CountSameEnemy("enemy fighter 01");
    // Eight in a row is past the threshold of 5, yet nothing is awarded while the run can still
    // grow.
    EXPECT_EQ(Earned("achi line"), nullptr);
    CountSameEnemy("enemy bomber 01");
    ASSERT_NE(Earned("achi line"), nullptr);
    EXPECT_EQ(Earned("achi line")->value, 8);
    // The kill that ends a run is also the first of the next one.
    EXPECT_EQ(game->achi.lineCount, 1);
    EXPECT_EQ(game->achi.lineName, "enemy bomber 01");
}

TEST_F(AchiAward, DamageIsSummedAsWholeNumbers) {
    game->frameCounter = 12;
    // The fraction is dropped at every addition: 0.6 gives 0, 0.6 gives 0 again, then 2.7 gives 2.
    // Carrying fractions would have reached 3.
    CreditDamage(0.6f);
    CreditDamage(0.6f);
    EXPECT_EQ(game->achi.damageDealt, 0);
    CreditDamage(2.7f);
    EXPECT_EQ(game->achi.damageDealt, 2);
    EXPECT_EQ(game->achi.damageStart, 12);
    CreditDamage(kNaN);
    EXPECT_EQ(game->achi.damageDealt, 2);
    // Converting a float beyond the integer range is undefined in C++, so the sum has to stop at
    // the largest value instead.
    CreditDamage(1e20f);
    EXPECT_EQ(game->achi.damageDealt, std::numeric_limits<int32_t>::max());
}

TEST_F(AchiAward, ClearingForgetsEveryRecordAndCounterAndDetachesIcons) {
    AwardAchievement("achi boss", 1);
    // Taken before clearing, since the record that leads to the icon is gone afterwards while the
    // icon itself lives on.
    QELT_OBJECT* icon = Earned("achi boss")->icon;
    game->achi.kamikazeCount = 4;
    game->achi.lineName = "enemy";
    ClearAchievements();
    EXPECT_EQ(game->achi.earned.Count(), 0);
    EXPECT_EQ(game->achi.kamikazeCount, 0);
    EXPECT_TRUE(game->achi.lineName.empty());
    // A link left in place would point at a removed record.
    EXPECT_EQ(icon->record, nullptr);
    UpdateAchievements(0);  // the orphaned icon is left alone
    EXPECT_FALSE(icon->visible);
}

}  // namespace
