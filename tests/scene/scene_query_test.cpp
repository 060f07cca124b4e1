// Scene indexes and queries: ids, names, proximity, collision, selections and removal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/scene.h"
#include "scene_fixture.h"

namespace {

using Scene = SceneFixture;

// A slot whose object has been removed still counts in HitCount but gives null, so it is written
// as "(removed)". One comparison with an expected list then checks the order and the gaps
// together.
std::vector<std::string> HitNames(const QELT& scene) {
    std::vector<std::string> out;
    for (int i = 0; i < scene.HitCount(); ++i)
        out.push_back(scene.HitAt(i) != nullptr ? scene.HitAt(i)->Name() : "(removed)");
    return out;
}

// The selection is a separate list from the hits: CollectByPrefix and CollectInRect fill this one,
// CollectNear and CollectNearObject fill the other.
std::vector<std::string> SelectedNames(const QELT& scene) {
    std::vector<std::string> out;
    for (int i = 0; i < scene.SelectedCount(); ++i)
        out.push_back(scene.SelectedAt(i) != nullptr ? scene.SelectedAt(i)->Name() : "(removed)");
    return out;
}

// An id of 0 or below asks for the last id plus one; a positive id is used as given and moves the
// last id only upwards. So 20 makes the next one 21, while the forced 2 leaves the last id at 21
// and the next is 22.
TEST_F(Scene, ObjectIdsCountUpAndForcedIdsRaiseTheLastId) {
    EXPECT_EQ(scene_->AddObject("a", nullptr, 0, 0, 0)->Id(), 1);
    EXPECT_EQ(scene_->AddObject("b", nullptr, 0, 0, -4)->Id(), 2);
    EXPECT_EQ(scene_->AddObject("c", nullptr, 0, 0, 20)->Id(), 20);
    EXPECT_EQ(scene_->AddObject("d", nullptr, 0, 0, 0)->Id(), 21);
    EXPECT_EQ(scene_->AddObject("e", nullptr, 0, 0, 2)->Id(), 2);  // forced ids may repeat
    EXPECT_EQ(scene_->AddObject("f", nullptr, 0, 0, 0)->Id(), 22);
    EXPECT_EQ(scene_->ObjectCount(), 6);
    // "c" is third both in order of adding and in name order, so this line does not settle which
    // of the two ObjectAt follows.
    EXPECT_EQ(scene_->ObjectAt(2)->Name(), "c");
    EXPECT_EQ(scene_->ObjectAt(6), nullptr);
    EXPECT_EQ(scene_->ObjectAt(-1), nullptr);
    // Clearing the scene also starts the id count again: the next object gets 1, not 23.
    scene_->RemoveAllObjects(false);
    EXPECT_EQ(scene_->ObjectCount(), 0);
    EXPECT_EQ(scene_->FindObject("a"), nullptr);
    EXPECT_EQ(scene_->AddObject("again", nullptr, 0, 0, 0)->Id(), 1);
}

// The forced id is the largest int32_t, so adding one to it would be signed overflow, which is
// undefined. The test asks that the second object is still added and leaves open which id it gets.
TEST_F(Scene, CountingPastTheLargestIdDoesNotOverflow) {
    scene_->AddObject("a", nullptr, 0, 0, 2147483647);
    EXPECT_NE(scene_->AddObject("b", nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(scene_->ObjectCount(), 2);
}

// Unlike object ids, graphics ids do not repeat here. The second request for 7 gets 8, and ids of
// 0 or below go on from the last id: 9, then 10, since the free 3 in between did not lower it.
TEST_F(Scene, AGraphicsIdThatIsTakenIsReplacedByTheNextFreeOne) {
    EXPECT_EQ(Square("a", 4, 7)->id, 7);
    EXPECT_EQ(Square("b", 4, 7)->id, 8);
    EXPECT_EQ(Square("c", 4, 0)->id, 9);
    EXPECT_EQ(Square("d", 4, 3)->id, 3);  // free, used as given; the last id stays 9
    EXPECT_EQ(Square("e", 4, -1)->id, 10);
}

// Graphics and objects treat twins in opposite ways: the first record of a name wins here, while
// FindObject gives the newest. The match is by case, and an empty name finds nothing.
TEST_F(Scene, FindGraphicsGivesTheEarliestOfEqualNames) {
    QELT_GRAPHICS* first = Square("star", 4);
    Square("star", 4);
    EXPECT_EQ(scene_->FindGraphics("star"), first);
    EXPECT_EQ(scene_->FindGraphics("Star"), nullptr);
    EXPECT_EQ(scene_->FindGraphics(""), nullptr);
}

// A newer twin hides the older one without replacing it, so removing the newer makes the older
// reachable by name again. FindObject wants the whole name: "enemy" does not find "enemy 01",
// though FindNear would take it as a prefix.
TEST_F(Scene, TwinNamesFindTheNewestThenTheOlderOnceItIsGone) {
    QELT_OBJECT* older = scene_->AddObject("enemy 01", nullptr, 0, 0, 0);
    QELT_OBJECT* newer = scene_->AddObject("enemy 01", nullptr, 0, 0, 0);
    EXPECT_EQ(scene_->FindObject("enemy 01"), newer);
    scene_->RemoveObject(newer, false);
    EXPECT_EQ(scene_->FindObject("enemy 01"), older);
    EXPECT_EQ(scene_->FindObject("enemy"), nullptr);
}

// A family is the set of names that begin with the given text. After the rename "item" still
// occurs inside the name but no longer begins it, so a search for "item" must miss and one for "m"
// must hit. A stale entry under the old name would fail the first of these.
TEST_F(Scene, RenamingRefilesTheObjectUnderItsNewFamily) {
    QELT_OBJECT* o = scene_->AddObject("item shield 01 4", nullptr, 0, 0, 0);
    scene_->RenameObject(o, "mitem shield 01 4");
    EXPECT_EQ(o->Name(), "mitem shield 01 4");
    EXPECT_EQ(scene_->FindNear("item", false, 0, 0, 10), nullptr);
    EXPECT_EQ(scene_->FindNear("m", false, 0, 0, 10), o);
    scene_->RenameObject(nullptr, "x");
}

// Both scenes hold an "enemy" at the same place, so a scene that looked the object up by name
// instead of by pointer would change the wrong one without notice. Each call on the stranger must
// leave its position, depth and name as they were.
TEST_F(Scene, OperationsOnObjectsOfAnotherSceneOrNullDoNothing) {
    QELT other;
    QELT_OBJECT* stranger = other.AddObject("enemy", nullptr, 1, 2, 0);
    QELT_OBJECT* mine = scene_->AddObject("enemy", nullptr, 1, 2, 0);
    scene_->RemoveObject(stranger, false);
    scene_->MoveObject(stranger, 50, 60);
    scene_->SetDepth(stranger, 99);
    scene_->RenameObject(stranger, "renamed");
    EXPECT_EQ(stranger->X(), 1);
    // The depth starts as the y given to AddObject, here 2.
    EXPECT_EQ(stranger->Depth(), 2);
    EXPECT_EQ(stranger->Name(), "enemy");
    EXPECT_EQ(other.FindObject("enemy"), stranger);
    scene_->RemoveObject(nullptr, false);
    scene_->SetDepth(nullptr, 1);
    scene_->MoveObject(nullptr, 1, 1);
    scene_->MoveObject(mine, 50, 60);
    EXPECT_EQ(mine->X(), 50);
    EXPECT_EQ(mine->Y(), 60);
    EXPECT_EQ(mine->Depth(), 2);  // moving does not change the depth
}

// With true as the second argument the object leaves the scene's list and its name index but is
// not destroyed. From then on the caller owns it and has to delete it, as the last line does.
TEST_F(Scene, RemovingWithKeepHandsTheObjectToTheCaller) {
    QELT_OBJECT* o = scene_->AddObject("missile 1", nullptr, 3, 4, 0);
    scene_->RemoveObject(o, true);
    EXPECT_EQ(scene_->ObjectCount(), 0);
    EXPECT_EQ(scene_->FindObject("missile 1"), nullptr);
    EXPECT_EQ(o->Name(), "missile 1");  // still alive: the sanitizer checks the access
    delete o;
}

TEST_F(Scene, FindNearTakesTheExactRadiusButNotBeyond) {
    // The radius is inclusive: 6 and 8 give 36 + 64 = 100, exactly 10 squared. At 8, 8 each
    // coordinate is within 10 but 128 is more than 100. A radius of 0 still finds an object on the
    // very point.
    const struct {
        float x, y, radius;
        bool found;
    } cases[] = {
        {6, 8, 10, true},  // distance exactly 10
        {10.01f, 0, 10, false}, {10, 0, 10, true},
        {8, 8, 10, false},  // inside the square, outside the circle
        {0, 0, 0, true},
    };
    for (const auto& c : cases) {
        QELT scene;
        scene.AddObject("enemy 1", nullptr, c.x, c.y, 0);
        int cursor = -3;  // below 0: start at the run
        QELT_OBJECT* r = scene.FindNear("enemy", false, 0, 0, c.radius, &cursor);
        EXPECT_EQ(r != nullptr, c.found) << c.x << "," << c.y;
        // On success the cursor holds the position within the run of matching names, not within
        // the whole scene; on failure it is -1.
        EXPECT_EQ(cursor, c.found ? 0 : -1);
    }
}

// "enemy b" and "enemy a" are both 5 away. "enemy a" was added later, so its win shows that name
// order decides a tie, not order of adding. "enemy c" at distance 4 beats both until it is
// removed.
TEST_F(Scene, NearestTiesGoToTheFirstInNameOrder) {
    scene_->AddObject("enemy b", nullptr, 5, 0, 0);
    QELT_OBJECT* a = scene_->AddObject("enemy a", nullptr, -5, 0, 0);
    QELT_OBJECT* close = scene_->AddObject("enemy c", nullptr, 0, 4, 0);
    scene_->AddObject("ship", nullptr, 0, 0, 0);  // nearer, but not of the family
    int cursor = 0;
    EXPECT_EQ(scene_->FindNear("enemy", true, 0, 0, 10, &cursor), close);
    // A search for the nearest leaves the cursor at -1 even when it finds something, so it cannot
    // be resumed as a walk can.
    EXPECT_EQ(cursor, -1);
    scene_->RemoveObject(close, false);
    EXPECT_EQ(scene_->FindNear("enemy", true, 0, 0, 10), a);
    // The last argument is an object to leave out; without "enemy a" the tie falls to "enemy b".
    EXPECT_EQ(scene_->FindNear("enemy", true, 0, 0, 10, nullptr, a)->Name(), "enemy b");
}

// "drop" sorts before the enemies and "item" after them, so the walk has to begin and end at the
// right places in the name order. The enemies are added out of order and must still come out
// sorted.
TEST_F(Scene, TheCursorWalksTheRunAndMinusOneRestartsIt) {
    for (const char* n : {"enemy 3", "enemy 1", "enemy 2", "drop", "item"})
        scene_->AddObject(n, nullptr, 1, 1, 0);
    std::vector<std::string> walked;
    int cursor = 0;
    // The bound of 10 turns a cursor that fails to advance into a failed comparison instead of an
    // endless loop.
    for (int guard = 0; guard < 10; ++guard) {
        QELT_OBJECT* r = scene_->FindNear("enemy", false, 0, 0, 5, &cursor);
        if (r == nullptr)
            break;
        walked.push_back(r->Name());
        // FindNear leaves the cursor on the object it found. The caller must step past it, or the
        // next call would return the same object again.
        cursor += 1;
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"enemy 1", "enemy 2", "enemy 3"}));
    EXPECT_EQ(cursor, -1);
    EXPECT_EQ(scene_->FindNear("enemy", false, 0, 0, 5, &cursor)->Name(), "enemy 1");
}

// The distances 2.5, 3.9 and 3.1 are cut to 2, 3 and 3, so "enemy c" comes first and the other two
// tie although 3.1 is the shorter.
TEST_F(Scene, CollectNearSortsByTruncatedDistanceThenIdText) {
    QELT_OBJECT* far = scene_->AddObject("enemy a", nullptr, 3.9f, 0, 12);
    QELT_OBJECT* nearer = scene_->AddObject("enemy b", nullptr, 0, 3.1f, 5);
    scene_->AddObject("enemy c", nullptr, 2.5f, 0, 30);
    scene_->AddObject("enemy d", nullptr, 20, 0, 31);  // out of range
    QELT_OBJECT* self = scene_->AddObject("enemy e", nullptr, 0, 0, 32);
    // The object asked about is left out of its own result: "enemy e" lies at distance 0 and
    // matches the prefix, yet the count is 3.
    EXPECT_EQ(scene_->CollectNearObject(self, "enemy", 5, false), 3);
    // 3.9 and 3.1 share layer 3, where id "12" sorts before id "5".
    EXPECT_EQ(HitNames(*scene_), (std::vector<std::string>{"enemy c", "enemy a", "enemy b"}));
    EXPECT_EQ(scene_->HitAt(1), far);
    EXPECT_EQ(scene_->HitAt(2), nearer);
    EXPECT_EQ(scene_->HitAt(3), nullptr);
    // Asked from a bare point there is no object to leave out, so "enemy e" itself is now the
    // nearest. The new result replaces the three earlier hits.
    EXPECT_EQ(scene_->CollectNear("enemy", true, 0, 0, 5), 1);
    EXPECT_EQ(scene_->HitAt(0), self);
    // A null object gives 0 and also empties the previous result, so old hits cannot be mistaken
    // for new ones.
    EXPECT_EQ(scene_->CollectNearObject(nullptr, "enemy", 5, false), 0);
    EXPECT_EQ(scene_->HitCount(), 0);
}

// Removal blanks an object's slot in both result lists instead of closing the gap. A loop by index
// can therefore remove the object it stands on without skipping the next one or running past the
// end.
TEST_F(Scene, RemovingWhileWalkingAResultLeavesNullEntries) {
    for (const char* n : {"enemy 1", "enemy 2", "enemy 3"}) scene_->AddObject(n, nullptr, 0, 0, 0);
    ASSERT_EQ(scene_->CollectByPrefix("enemy", false), 3);
    ASSERT_EQ(scene_->CollectNear("enemy", false, 0, 0, 1), 3);
    for (int i = 0; i < scene_->SelectedCount(); ++i) {
        // This is not null here, because the loop removes just the object of the current slot and
        // the later slots are still filled.
        QELT_OBJECT* o = scene_->SelectedAt(i);
        if (o->Name() != "enemy 3")
            scene_->RemoveObject(o, false);
        EXPECT_EQ(scene_->SelectedCount(), 3);
    }
    EXPECT_EQ(SelectedNames(*scene_),
              (std::vector<std::string>{"(removed)", "(removed)", "enemy 3"}));
    EXPECT_EQ(scene_->HitCount(), 3);
    EXPECT_EQ(scene_->HitAt(0), nullptr);
    scene_->RemoveAllObjects(false);
    EXPECT_EQ(SelectedNames(*scene_),
              (std::vector<std::string>{"(removed)", "(removed)", "(removed)"}));
}

// Each round picture has a circle of radius 5 at its middle. At x 10 the centres are 10 apart,
// equal to 5 + 5, and that counts as a hit. The square boxes 0..10 and 10..20 share just an edge,
// which does not; at 9.5 they overlap by half a pixel.
TEST_F(Scene, TouchingCirclesCollideButTouchingBoxesDoNot) {
    QELT_GRAPHICS* round = Square("round", 10);
    round->circles.AddCircle(5, 5, 5);
    QELT_GRAPHICS* square = Square("square", 10);
    const struct {
        QELT_GRAPHICS* g;
        float otherX;
        bool collide;
    } cases[] = {
        {round, 10, true},    {round, 10.01f, false}, {square, 10, false},
        {square, 9.5f, true}, {round, 15, false},
    };
    for (const auto& c : cases) {
        // The pictures belong to scene_ and are borrowed by this local scene, which ends with each
        // pass while they live on.
        QELT scene;
        QELT_OBJECT* me = scene.AddObject("ship", c.g, 0, 0, 0);
        scene.AddObject("enemy", c.g, c.otherX, 0, 0);
        EXPECT_EQ(scene.FindColliding(me, "enemy") != nullptr, c.collide)
            << c.g->name << " at " << c.otherX;
    }
}

// The circle lies 20 right of the hot spot. Turned by half a circle, the other object's lands at
// 43.9 - 20 = 23.9, which is 3.9 from the one at 20 and within 2 + 2. The frames are far apart at
// that moment, so rejecting pairs by their boxes first would lose the hit.
TEST_F(Scene, CirclesOutsideTheFrameFollowRotationAndScale) {
    HTEXTURE texture = Texture(10, 10, {0xFFFFFFFF});
    const struct {
        float otherX, rotation, scale;
        bool collide;
    } cases[] = {
        {43.9f, 3.14159265f, 1, true},  // the arms end at x 20 and 23.9
        {44.5f, 3.14159265f, 1, false},
        {63.5f, 3.14159265f, 2, true},  // twice as long and thick: ends at 23.5, radius 4
        {68.5f, 3.14159265f, 2, false},
        {43.9f, 0, 1, false},  // both arms point right
    };
    for (const auto& c : cases) {
        QELT scene;
        // A 10-pixel picture whose one circle sits 20 pixels right of the hot spot, off the frame.
        QELT_GRAPHICS* g = scene.AddGraphics("arm", texture, 0, 0, 10, 10, 0, 0, 0);
        g->sprite->SetHotSpot(5, 5);
        g->circles.AddCircle(25, 5, 2);
        QELT_OBJECT* me = scene.AddObject("ship", g, 0, 0, 0);
        QELT_OBJECT* other = scene.AddObject("enemy", g, c.otherX, 0, 0);
        other->rotation = c.rotation;
        other->scale = c.scale;
        EXPECT_EQ(scene.FindColliding(me, "enemy") != nullptr, c.collide) << c.otherX;
    }
}

TEST_F(Scene, TouchingCirclesOfDifferentPicturesCollideExactly) {
    // A round 10-pixel picture with its one circle on the hot spot, and a 20 x 12 bar with a circle
    // at each end, 6 pixels either side of its hot spot: errors in placing the bar's circles do
    // not cancel against the round one's, as they would between two objects of one picture.
    QELT_GRAPHICS* round =
        scene_->AddGraphics("round", Texture(10, 10, {0xFFFFFFFF}), 0, 0, 10, 10, 0, 0, 0);
    round->sprite->SetHotSpot(5, 5);
    round->circles.AddCircle(5, 5, 5);
    QELT_GRAPHICS* bar =
        scene_->AddGraphics("bar", Texture(20, 12, {0xFFFFFFFF}), 0, 0, 20, 12, 0, 0, 0);
    bar->sprite->SetHotSpot(10, 6);
    bar->circles.AddCircle(4, 6, 4);
    bar->circles.AddCircle(16, 6, 4);
    // With the bar at 36, 11 its circles are at 30, 11 and 42, 11 with radius 4. The round one has
    // radius 5, so contact is at 9 and the cases with 0.01 more must miss. At scale 2 the offset
    // of 6 becomes 12 and the radius 8, so contact moves to 13.
    const struct {
        float roundX, roundY, barX, barY, barScale;
        bool collide;
    } cases[] = {
        {30, 2, 36, 11, 1, true},  // 9 straight above the bar's left circle: 5 + 4
        {30, 1.99f, 36, 11, 1, false},
        {21, 11, 36, 11, 1, true},  // left of the left circle
        {51, 11, 36, 11, 1, true},  // right of the right circle
        {51.01f, 11, 36, 11, 1, false},
        {42, 20, 36, 11, 1, true},  // 9 straight below the right circle
        {24, -2, 36, 11, 2, true},  // scaled: left circle at (24, 11), radius 8; 13 apart
        {24, -2.01f, 36, 11, 2, false},
    };
    for (const auto& c : cases) {
        // Each placement is asked from both sides, since the answer must not depend on which
        // object is the asker. The names swap too: the searched object is the one called "enemy".
        for (bool roundAsks : {true, false}) {
            QELT scene;
            QELT_OBJECT* r =
                scene.AddObject(roundAsks ? "ship" : "enemy", round, c.roundX, c.roundY, 0);
            QELT_OBJECT* b = scene.AddObject(roundAsks ? "enemy" : "ship", bar, c.barX, c.barY, 0);
            b->scale = c.barScale;
            EXPECT_EQ(scene.FindColliding(roundAsks ? r : b, "enemy") != nullptr, c.collide)
                << "round at " << c.roundX << "," << c.roundY << " scale " << c.barScale
                << (roundAsks ? " round asks" : " bar asks");
        }
    }
}

// Circles on one side alone are ignored and the boxes decide. At 15 apart the boxes 0..20 and
// 15..35 overlap, while two dots of radius 1 are far from touching, so the same placement gives
// different answers.
TEST_F(Scene, CirclesAreUsedOnlyWhenBothObjectsHaveThem) {
    QELT_GRAPHICS* small = Square("small", 20);
    small->circles.AddCircle(10, 10, 1);  // a dot in the middle of a 20-pixel box
    QELT_GRAPHICS* box = Square("box", 20);
    const struct {
        QELT_GRAPHICS *mine, *theirs;
        bool collide;
    } cases[] = {
        {small, box, true},  // the boxes overlap and decide
        {box, small, true},
        {small, small, false},  // the dots are 15 apart
        {box, box, true},
    };
    for (const auto& c : cases) {
        QELT scene;
        QELT_OBJECT* me = scene.AddObject("missile", c.mine, 0, 0, 0);
        scene.AddObject("enemy", c.theirs, 15, 0, 0);
        EXPECT_EQ(scene.FindColliding(me, "enemy") != nullptr, c.collide)
            << c.mine->name << " against " << c.theirs->name;
    }
}

// With the hot spot at 5, 5 the box starts at 100 - 5 = 95 and keeps its 10 pixels whatever the
// scale of 3 and the rotation say. Circles do follow both, so the two kinds of collision differ
// for a scaled object.
TEST_F(Scene, TheBoxIsPlacedByTheHotSpotAndIgnoresRotation) {
    QELT_GRAPHICS* g = Square("g", 10);
    g->sprite->SetHotSpot(5, 5);
    QELT_OBJECT* me = scene_->AddObject("ship", g, 100, 100, 0);
    me->rotation = 0.7f;
    me->scale = 3;
    hgeRect box;
    ASSERT_TRUE(QELT::ObjectBox(me, &box));
    EXPECT_EQ(box.x1, 95);
    EXPECT_EQ(box.y2, 105);
    // The box spans 95..105 both ways; a rectangle that only touches one of its sides is outside.
    const struct {
        float x1, y1, x2, y2;
        int selected;
    } cases[] = {
        {105, 95, 120, 105, 0},     // touches the right side
        {80, 95, 95, 105, 0},       // the left side
        {95, 105, 105, 120, 0},     // the bottom
        {95, 80, 105, 95, 0},       // the top
        {104.5f, 95, 120, 105, 1},  // overlaps by half a pixel
        {80, 95, 95.5f, 105, 1},
        {100, 100, 100, 100, 1},  // a point inside, as the title menu's pointer
    };
    for (const auto& c : cases) {
        hgeRect rect(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(scene_->CollectInRect(&rect, "ship"), c.selected) << c.x1 << "," << c.y1;
    }
    // The last case left one object selected, so the 0 that follows shows that a null rectangle
    // also clears the selection.
    EXPECT_EQ(scene_->CollectInRect(nullptr, "ship"), 0);
    EXPECT_EQ(scene_->SelectedCount(), 0);
}

// The active flag is read by FindColliding, CollectByPrefix and CollectInRect, but FindNear and
// CollectNear pay no heed to it. Code that looks for near objects has to test the flag itself if
// sleepers matter.
TEST_F(Scene, InactiveObjectsAreNearButNeverCollideNorAreCollected) {
    QELT_GRAPHICS* g = Square("g", 10);
    QELT_OBJECT* me = scene_->AddObject("ship", g, 0, 0, 0);
    QELT_OBJECT* sleeper = scene_->AddObject("enemy", g, 2, 0, 0);
    sleeper->active = false;
    hgeRect everywhere(-100, -100, 100, 100);
    EXPECT_EQ(scene_->FindNear("enemy", false, 0, 0, 5), sleeper);
    EXPECT_EQ(scene_->CollectNear("enemy", false, 0, 0, 5), 1);
    EXPECT_EQ(scene_->FindColliding(me, "enemy"), nullptr);
    EXPECT_EQ(scene_->CollectByPrefix("enemy", false), 0);
    EXPECT_EQ(scene_->CollectInRect(&everywhere, "enemy"), 0);
    // Setting the flag is enough to bring the object back; nothing has to be told to the scene.
    sleeper->active = true;
    EXPECT_EQ(scene_->FindColliding(me, "enemy"), sleeper);
    EXPECT_EQ(scene_->CollectByPrefix("enemy", false), 1);
    EXPECT_EQ(scene_->CollectInRect(&everywhere, "enemy"), 1);
}

// Name and position are enough for the prefix and distance searches. Collision and rectangle tests
// need a box, which comes from the graphics, so an object without graphics can neither ask nor be
// found there.
TEST_F(Scene, ObjectsWithoutGraphicsAreNearButHaveNoBox) {
    QELT_GRAPHICS* g = Square("g", 10);
    QELT_OBJECT* ghost = scene_->AddObject("enemy ghost", nullptr, 1, 1, 0);
    QELT_OBJECT* me = scene_->AddObject("ship", g, 0, 0, 0);
    hgeRect everywhere(-100, -100, 100, 100);
    int cursor = 3;
    // The empty prefix matches every name, so "ship" is a candidate and the null comes from the
    // ghost having no box. The cursor's old value of 3 must not survive the failure.
    EXPECT_EQ(scene_->FindColliding(ghost, "", &cursor), nullptr);
    EXPECT_EQ(cursor, -1);
    EXPECT_EQ(scene_->FindColliding(me, "enemy"), nullptr);
    EXPECT_EQ(scene_->FindColliding(nullptr, "enemy"), nullptr);
    EXPECT_EQ(scene_->CollectInRect(&everywhere, "enemy"), 0);
    EXPECT_EQ(scene_->CollectByPrefix("enemy", false), 1);
    EXPECT_EQ(scene_->FindNearObject(me, "enemy", 5, false), ghost);
    EXPECT_EQ(scene_->FindNearObject(nullptr, "enemy", 5, false), nullptr);
    hgeRect box;
    EXPECT_FALSE(QELT::ObjectBox(ghost, &box));
}

// A space sorts before "s", which puts "item b" ahead of "items". "mitem" contains the text but
// does not begin with it.
TEST_F(Scene, CollectByPrefixFindsInNameOrderAndHonoursFirstOnlyAndExclude) {
    QELT_OBJECT* b = scene_->AddObject("item b", nullptr, 0, 0, 0);
    scene_->AddObject("item a", nullptr, 0, 0, 0);
    scene_->AddObject("items", nullptr, 0, 0, 0);
    scene_->AddObject("mitem", nullptr, 0, 0, 0);
    EXPECT_EQ(scene_->CollectByPrefix("item", false), 3);
    EXPECT_EQ(SelectedNames(*scene_), (std::vector<std::string>{"item a", "item b", "items"}));
    EXPECT_EQ(scene_->CollectByPrefix("item", true), 1);
    // The trailing space is part of the prefix and drops "items"; leaving out "item b" then leaves
    // "item a" alone.
    EXPECT_EQ(scene_->CollectByPrefix("item ", false, b), 1);
    EXPECT_EQ(scene_->CollectByPrefix("", false), 4);
    // A search without a match empties the earlier selection of four.
    EXPECT_EQ(scene_->CollectByPrefix("zzz", false), 0);
    EXPECT_EQ(scene_->SelectedAt(0), nullptr);
}

// The cursor works as in FindNear: it stays on the hit, the caller adds one, and the end gives
// null and -1. Without the step this loop would not end.
TEST_F(Scene, FindCollidingResumesFromTheCursor) {
    QELT_GRAPHICS* g = Square("g", 10);
    QELT_OBJECT* me = scene_->AddObject("missile", g, 0, 0, 0);
    for (const char* n : {"enemy 1", "enemy 2", "enemy 3"}) scene_->AddObject(n, g, 3, 3, 0);
    std::vector<std::string> hits;
    int cursor = 0;
    while (QELT_OBJECT* hit = scene_->FindColliding(me, "enemy", &cursor)) {
        hits.push_back(hit->Name());
        cursor += 1;
    }
    EXPECT_EQ(hits, (std::vector<std::string>{"enemy 1", "enemy 2", "enemy 3"}));
    EXPECT_EQ(cursor, -1);
}

// The key is the depth cut towards zero plus 1000000000, padded to 11 digits, followed by the bare
// id. Depth 10.9 gives 01000000010 and then 5; depth -3.7 gives 00999999997 and then 1. The added
// amount and fixed width make text order agree with number order, also below zero. The id has no
// padding, so 12 sorts before 5.
TEST(DepthKey, OrdersByTruncatedValueThenIdText) {
    EXPECT_EQ(DepthKey(5, 10.9f), "010000000105");
    EXPECT_EQ(DepthKey(12, 10.0f), "0100000001012");
    EXPECT_LT(DepthKey(12, 10.0f), DepthKey(5, 10.9f));
    EXPECT_EQ(DepthKey(1, -3.7f), "009999999971");
    EXPECT_LT(DepthKey(1, -3.7f), DepthKey(1, 0));
    EXPECT_LT(DepthKey(99, 15.7f), DepthKey(1, 16.0f));
}

}  // namespace
