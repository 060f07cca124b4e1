// The collision grid against the plain walk: a long run searched through the grid must find the
// same first object in name order, whatever moved, grew, was added, renamed or removed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "scene/scene.h"
#include "tests/scene/scene_fixture.h"
#include "world/missiles_state.h"

namespace {

// Objects of side 1 collide only with side 2 and back, the way missiles of the two sides do.
bool OtherSide(const QELT_OBJECT* me, const QELT_OBJECT* o) {
    return o->record != nullptr && o->record != me->record;
}

// The walk in name order, one collision at a time, as the missiles searched before the grid.
QELT_OBJECT* Walked(QELT& scene, const QELT_OBJECT* me, std::string_view prefix) {
    int cursor = 0;
    for (;;) {
        QELT_OBJECT* o = scene.FindColliding(me, prefix, &cursor);
        if (o == nullptr)
            return nullptr;
        if (OtherSide(me, o))
            return o;
        if (cursor < 0)
            return nullptr;
        cursor += 1;
    }
}

class CollisionGrid : public SceneFixture {
  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Pictures of every kind the grid must bound: one circle, two circles off the hot spot,
        // none (box test only) and a long box.
        round_ = Square("round", 10);
        round_->sprite->SetHotSpot(5, 5);
        round_->circles.AddCircle(5, 5, 5);
        twin_ = Square("twin", 12);
        twin_->sprite->SetHotSpot(6, 6);
        twin_->circles.AddCircle(2, 2, 3);
        twin_->circles.AddCircle(10, 10, 3);
        plain_ = Square("plain", 8);
        plain_->sprite->SetHotSpot(4, 4);
        HTEXTURE t = Texture(4, 40, {0xFFFFFFFF});
        beam_ = scene_->AddGraphics("beam", t, 0, 0, 4, 40, 0, 0, 0);
        beam_->sprite->SetHotSpot(2, 0);
        QELT_GRAPHICS* pictures[] = {round_, twin_, plain_, beam_};
        // Few names for many objects, so that equal names (the newest first) decide often.
        const char* names[] = {"missile a", "missile b", "missile b", "missile c"};
        for (int i = 0; i < 90; ++i) {
            QELT_OBJECT* o =
                scene_->AddObject(names[Next() % 4], pictures[Next() % 4], Draw(400), Draw(300), 0);
            o->record = Next() % 2 == 0 ? &sideA_ : &sideB_;
        }
        // A shorter run that stays on the walk.
        for (int i = 0; i < 5; ++i) scene_->AddObject("enemy", round_, Draw(400), Draw(300), 0);
    }

    unsigned Next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return (seed_ >> 8) & 0xFFFF;
    }
    float Draw(float range) { return static_cast<float>(Next() % 1000) / 1000.0f * range; }

    // Every object asks as the missiles do, through the grid, and gets what the walk finds.
    void ExpectSameAsTheWalk(const std::string& step) {
        int asked = 0, found = 0;
        for (int i = 0; i < scene_->ObjectCount(); ++i) {
            QELT_OBJECT* me = scene_->ObjectAt(i);
            QELT_OBJECT* walked = Walked(*scene_, me, "missile");
            QELT_OBJECT* gridded = scene_->FindCollidingWhere(
                me, "missile", [me](const QELT_OBJECT* o) { return OtherSide(me, o); });
            ASSERT_EQ(gridded, walked) << step << ": object " << me->Id() << " " << me->Name();
            asked += 1;
            found += walked != nullptr;
        }
        // The layout is dense enough that the search has something to find, but not everywhere.
        EXPECT_GT(found, 0) << step;
        EXPECT_LT(found, asked) << step;
    }

    // Two objects of opposite sides; returns the first.
    QELT_OBJECT* Pair(const char* name, QELT_GRAPHICS* g, float x, float y, const char* otherName,
                      QELT_GRAPHICS* otherG, float otherX, float otherY) {
        QELT_OBJECT* a = scene_->AddObject(name, g, x, y, 0);
        QELT_OBJECT* b = scene_->AddObject(otherName, otherG, otherX, otherY, 0);
        a->record = &sideA_;
        b->record = &sideB_;
        return a;
    }

    QELT_OBJECT* Missile(int k) {
        int seen = 0;
        for (int i = 0; i < scene_->ObjectCount(); ++i) {
            QELT_OBJECT* o = scene_->ObjectAt(i);
            if (o->Name().starts_with("missile") && seen++ == k)
                return o;
        }
        return nullptr;
    }

    unsigned seed_ = 77;
    // Records only told apart by address: the two sides of the battle.
    LIVE_MISSILE sideA_, sideB_;
    QELT_GRAPHICS *round_ = nullptr, *twin_ = nullptr, *plain_ = nullptr, *beam_ = nullptr;
};

TEST_F(CollisionGrid, FindsWhatTheWalkFindsThroughEveryChange) {
    struct STEP {
        const char* what;
        std::function<void()> change;
    };
    const STEP steps[] = {
        {"as laid out", [] {}},
        {"every object moved a little",
         [this] {
             for (int i = 0; i < scene_->ObjectCount(); ++i) {
                 QELT_OBJECT* o = scene_->ObjectAt(i);
                 o->SetX(o->X() + Draw(40) - 20);
                 o->SetY(o->Y() + Draw(40) - 20);
             }
         }},
        {"moved across the screen and off it, by MoveObject too",
         [this] {
             Missile(0)->SetX(5000);
             Missile(1)->SetY(-3000);
             scene_->MoveObject(Missile(2), Missile(3)->X() + 3, Missile(3)->Y());
             scene_->MoveObject(Missile(4), -600, -600);
             scene_->MoveObject(Missile(5), -601, -598);
         }},
        {"a position that is not a number", [this] { Missile(6)->SetX(NAN); }},
        {"and back", [this] { Missile(6)->SetX(Missile(7)->X()); }},
        {"added on top of others with equal names",
         [this] {
             for (int k = 8; k < 20; ++k) {
                 QELT_OBJECT* near = Missile(k);
                 QELT_OBJECT* o =
                     scene_->AddObject(near->Name(), round_, near->X() + 1, near->Y(), 0);
                 o->record = k % 2 == 0 ? &sideA_ : &sideB_;
             }
         }},
        {"removed, one kept by the caller and moved after",
         [this] {
             for (int k = 0; k < 10; ++k) scene_->RemoveObject(Missile(3 * k), false);
             QELT_OBJECT* kept = Missile(1);
             scene_->RemoveObject(kept, true);
             kept->SetX(kept->X() + 50);  // no longer the scene's business
             delete kept;
         }},
        {"renamed out of the run, into it, and to its own name (now the newest of equals)",
         [this] {
             scene_->RenameObject(Missile(2), "enemy out");
             scene_->RenameObject(scene_->FindObject("enemy"), "missile a");
             QELT_OBJECT* o = Missile(5);
             scene_->RenameObject(o, std::string(o->Name()));
             // Away from the random layout, a probe touching two of one name and an enemy.
             QELT_OBJECT* older =
                 Pair("missile m", round_, 1205, 200, "missile p", twin_, 1200, 200);
             QELT_OBJECT* newer = scene_->AddObject("missile m", round_, 1195, 200, 0);
             QELT_OBJECT* enemy = scene_->AddObject("enemy e", round_, 1200, 207, 0);
             newer->record = enemy->record = &sideA_;
             QELT_OBJECT* probe = scene_->FindObject("missile p");
             EXPECT_EQ(Walked(*scene_, probe, "missile"), newer);
             scene_->RenameObject(older, "missile m");
             EXPECT_EQ(Walked(*scene_, probe, "missile"), older);
             ExpectSameAsTheWalk("older renamed to its own name");
             scene_->RenameObject(older, "enemy m");
             EXPECT_EQ(Walked(*scene_, probe, "missile"), newer);
             ExpectSameAsTheWalk("older renamed out of the run");
             scene_->RenameObject(enemy, "missile 0");
             EXPECT_EQ(Walked(*scene_, probe, "missile"), enemy);
         }},
        // Away from the random layout: pairs that touch only through what grew, each farther
        // apart than any search span before the change (a picture grows the span of every
        // search, so the smallest change comes first).
        {"a hot spot moved far from a picture",
         [this] {
             QELT_OBJECT* q =
                 Pair("missile q", plain_, 900, 1100, "missile beam", beam_, 1024, 1090);
             plain_->sprite->SetHotSpot(-120, 4);
             EXPECT_EQ(Walked(*scene_, scene_->FindObject("missile beam"), "missile"), q);
         }},
        {"a circle added far from the hot spot of a picture",
         [this] {
             QELT_OBJECT* r = Pair("missile r", round_, 600, 400, "missile t", twin_, 600, 692);
             round_->circles.AddCircle(5, 300, 6);
             EXPECT_EQ(Walked(*scene_, scene_->FindObject("missile t"), "missile"), r);
         }},
        {"an object grown by its scale reaches a small one",
         [this] {
             QELT_GRAPHICS* lens = Square("lens", 10);
             lens->sprite->SetHotSpot(5, 5);
             lens->circles.AddCircle(5, 5, 5);
             QELT_OBJECT* big =
                 Pair("missile big", lens, -400, 1100, "missile small", twin_, 85, 1100);
             ExpectSameAsTheWalk("the lens at scale 1");  // its reach is known now
             big->scale *= 100;                           // from 1
             EXPECT_EQ(Walked(*scene_, scene_->FindObject("missile small"), "missile"), big);
         }},
        {"some asleep",
         [this] {
             for (int k = 0; k < 30; k += 3) Missile(k)->active = false;
         }},
        {"a scale that is not a number, so the walk takes over",
         [this] { Missile(10)->scale = NAN; }},
    };
    for (const STEP& s : steps) {
        s.change();
        ExpectSameAsTheWalk(s.what);
        if (HasFatalFailure())
            return;
    }
}

TEST_F(CollisionGrid, TheEarliestInNameOrderWinsOverANearerCell) {
    // Far from the random layout: the probe touches two objects whose cells the grid lists in
    // the other order; the one earlier by name must win, and of equal names the newer.
    // Cells are 32 pixels wide from -512, so x = 992 starts a column.
    QELT_OBJECT* me = scene_->AddObject("probe", round_, 996, 1000, 0);
    me->record = &sideA_;
    QELT_OBJECT* later = scene_->AddObject("missile z", round_, 990, 1000, 0);
    QELT_OBJECT* earlier = scene_->AddObject("missile 0", round_, 1003, 1000, 0);
    later->record = earlier->record = &sideB_;
    auto other = [me](const QELT_OBJECT* o) { return OtherSide(me, o); };
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", other), earlier);
    QELT_OBJECT* newer = scene_->AddObject("missile 0", round_, 996, 994, 0);
    newer->record = &sideB_;
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", other), newer);
    newer->record = &sideA_;  // same side now: passed over
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", other), earlier);
    EXPECT_EQ(Walked(*scene_, me, "missile"), earlier);
}

// A searcher from outside the run (an enemy looking for missiles) is not in the grid, so only
// its own scale can widen the cells its search takes.
TEST_F(CollisionGrid, ASearcherGrownByItsScaleFindsWhatItsCirclesReach) {
    QELT_GRAPHICS* lens = Square("lens", 10);
    lens->sprite->SetHotSpot(5, 5);
    lens->circles.AddCircle(5, 5, 5);
    QELT_OBJECT* me = scene_->AddObject("enemy lens", lens, -300, 1100, 0);
    me->record = &sideA_;
    me->scale = 100;  // a circle of radius 500
    QELT_OBJECT* far = scene_->AddObject("missile far", round_, 180, 1100, 0);
    far->record = &sideB_;
    ASSERT_EQ(Walked(*scene_, me, "missile"), far);
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile",
                                         [me](const QELT_OBJECT* o) { return OtherSide(me, o); }),
              far);
}

TEST_F(CollisionGrid, RemovingEverythingStartsAfresh) {
    auto any = [](const QELT_OBJECT*) { return true; };
    QELT_OBJECT* me = Missile(0);
    scene_->FindCollidingWhere(me, "missile", any);  // builds the grid
    scene_->RemoveAllObjects(false);
    me = scene_->AddObject("missile a", round_, 100, 100, 0);
    QELT_OBJECT* other = scene_->AddObject("missile a", round_, 105, 100, 0);
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", any), other);
    for (int i = 0; i < 40; ++i) scene_->AddObject("missile b", plain_, 300, 10.0f * i, 0);
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", any), other);
    other->SetX(300);
    other->SetY(0);
    EXPECT_EQ(scene_->FindCollidingWhere(me, "missile", any), nullptr);
    EXPECT_EQ(scene_->FindCollidingWhere(other, "missile", any),
              scene_->FindColliding(other, "missile"));
}

}  // namespace
