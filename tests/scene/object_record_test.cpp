// A scene object's record keeps its kind: read back as another kind it is null, never a wrong
// cast.
#include <gtest/gtest.h>

#include "data/records.h"
#include "scene/scene.h"
#include "scene_fixture.h"
#include "world/achi_state.h"
#include "world/enemy_state.h"
#include "world/items_state.h"
#include "world/missiles_state.h"

namespace {

using ObjectRecord = SceneFixture;

TEST_F(ObjectRecord, EachRecordIsReadOnlyAsItsOwnKind) {
    const ENEMY_DEF kind{};
    LIVE_ENEMY enemy(kind);
    LIVE_MISSILE missile;
    const ITEM_DEF itemKind{};
    LIVE_ITEM item(itemKind);
    EARNED_ACHI achievement{&ACHI_TABLE[0]};
    QELT_OBJECT* o = scene_->AddObject("enemy 01", nullptr, 0, 0, 0);
    EXPECT_EQ(o->record.Kind(), RECORD_NONE);
    EXPECT_EQ(AsEnemy(o), nullptr);

    o->record = &enemy;
    EXPECT_EQ(o->record.Kind(), RECORD_ENEMY);
    EXPECT_EQ(AsEnemy(o), &enemy);
    EXPECT_EQ(AsMissile(o), nullptr);
    EXPECT_EQ(AsItem(o), nullptr);
    EXPECT_EQ(AsAchievement(o), nullptr);
    EXPECT_EQ(static_cast<LIVE_ENEMY*>(o->record), &enemy);
    EXPECT_EQ(static_cast<LIVE_ITEM*>(o->record), nullptr);

    o->record = &missile;
    EXPECT_EQ(AsMissile(o), &missile);
    EXPECT_EQ(AsEnemy(o), nullptr);
    o->record = &item;
    EXPECT_EQ(AsItem(o), &item);
    EXPECT_TRUE(o->record == &item);
    o->record = &achievement;
    EXPECT_EQ(AsAchievement(o), &achievement);

    o->record = nullptr;
    EXPECT_EQ(o->record.Kind(), RECORD_NONE);
    EXPECT_TRUE(o->record == nullptr);
    EXPECT_EQ(AsAchievement(o), nullptr);
    // A null record of a kind is no record at all.
    o->record = static_cast<LIVE_ENEMY*>(nullptr);
    EXPECT_EQ(o->record.Kind(), RECORD_NONE);
    EXPECT_EQ(AsEnemy(nullptr), nullptr);
}

}  // namespace
