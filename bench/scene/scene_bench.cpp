// Scene queries over ten families, a missile pass by walk and by grid, and the cost of adding and
// removing objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "scene/scene.h"
#include "world/missiles_state.h"

namespace {

HGE* Engine() {
    static HGE* hge = [] {
        hgeUseHeadless(true);
        HGE* h = hgeCreate(HGE_VERSION);
        if (h == nullptr || !h->System_Initiate())
            std::abort();
        return h;
    }();
    return hge;
}

HTEXTURE WhiteTexture() {
    static HTEXTURE t = [] {
        std::vector<uint8_t> rgba(16 * 16 * 4, 0xFF);
        return Engine()->Texture_Create(rgba.data(), 16, 16);
    }();
    return t;
}

constexpr int kFamilies = 10;
constexpr int kQueried = 3;  // the family every query asks for

// Ten families "fam0" to "fam9" spread over the screen; the queried family always has 1,000
// members, every other family `others` members. Each picture has four circles.
struct BIG_SCENE {
    explicit BIG_SCENE(int others) {
        QELT_GRAPHICS* g = scene.AddGraphics("ship", WhiteTexture(), 0, 0, 16, 16, 0, 0, 0);
        g->sprite->SetHotSpot(8, 8);
        g->circles.AddCircle(4, 4, 3);
        g->circles.AddCircle(12, 4, 3);
        g->circles.AddCircle(4, 12, 3);
        g->circles.AddCircle(12, 12, 3);
        std::mt19937 random(42);
        std::uniform_real_distribution<float> where(0.0f, 960.0f);
        for (int f = 0; f < kFamilies; ++f) {
            int count = f == kQueried ? 1000 : others;
            for (int i = 0; i < count; ++i) {
                std::string name = "fam" + std::to_string(f) + " " + std::to_string(i);
                scene.AddObject(name, g, where(random), where(random), 0);
            }
        }
        // The probe sits in a corner outside the field so that it collides with nothing: the
        // collision query then walks the whole run.
        probe = scene.AddObject("probe", g, -500, -500, 0);
    }
    QELT scene;
    QELT_OBJECT* probe;
};

BIG_SCENE& SceneWith(int others) {
    static std::unique_ptr<BIG_SCENE> small, large;
    std::unique_ptr<BIG_SCENE>& slot = others <= 1000 ? small : large;
    if (!slot)
        slot = std::make_unique<BIG_SCENE>(others);
    return *slot;
}

void BM_FindNear(benchmark::State& state) {
    BIG_SCENE& s = SceneWith(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.scene.FindNear("fam3", true, 480, 480, 60));
    state.counters["objects"] = s.scene.ObjectCount();
}
BENCHMARK(BM_FindNear)->Arg(1000)->Arg(10000);

void BM_FindColliding(benchmark::State& state) {
    BIG_SCENE& s = SceneWith(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.scene.FindColliding(s.probe, "fam3"));
    state.counters["objects"] = s.scene.ObjectCount();
}
BENCHMARK(BM_FindColliding)->Arg(1000)->Arg(10000);

// The worst case for circles: the whole family stands just out of touch of the probe, close
// enough that every candidate's circles must be placed and all 16 pairs compared.
void BM_FindCollidingWithinReach(benchmark::State& state) {
    QELT scene;
    QELT_GRAPHICS* g = scene.AddGraphics("ship", WhiteTexture(), 0, 0, 16, 16, 0, 0, 0);
    g->sprite->SetHotSpot(8, 8);
    g->circles.AddCircle(4, 4, 3);
    g->circles.AddCircle(12, 4, 3);
    g->circles.AddCircle(4, 12, 3);
    g->circles.AddCircle(12, 12, 3);
    for (int i = 0; i < 1000; ++i) scene.AddObject("fam3 " + std::to_string(i), g, 497, 480, 0);
    QELT_OBJECT* probe = scene.AddObject("probe", g, 480, 480, 0);
    if (scene.FindColliding(probe, "fam3") != nullptr)
        std::abort();
    for (auto _ : state) benchmark::DoNotOptimize(scene.FindColliding(probe, "fam3"));
}
BENCHMARK(BM_FindCollidingWithinReach);

// A missile pass: n missiles of two sides over the screen each take a step and look for the
// first missile of the other side they touch, as the battle does every frame. The walk asks the
// plain search again after every hit of its own side; the grid search asks once with the test.
struct MISSILE_FIELD {
    explicit MISSILE_FIELD(int n) {
        QELT_GRAPHICS* g = scene.AddGraphics("bolt", WhiteTexture(), 0, 0, 8, 8, 0, 0, 0);
        g->sprite->SetHotSpot(4, 4);
        g->circles.AddCircle(4, 4, 3);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> where(0.0f, 960.0f);
        for (int i = 0; i < n; ++i) {
            QELT_OBJECT* o = scene.AddObject("missile " + std::to_string(i % 20), g, where(random),
                                             where(random), 0);
            o->record = &sides[i % 2];
            missiles.push_back(o);
        }
    }
    // Steps every missile up or down the screen, by side, wrapping at the edges.
    void Step(QELT_OBJECT* o) {
        float y = o->Y() + (o->record == &sides[0] ? -3.0f : 3.0f);
        o->SetY(y < 0 ? y + 960.0f : y > 960.0f ? y - 960.0f : y);
    }
    QELT scene;
    std::vector<QELT_OBJECT*> missiles;
    LIVE_MISSILE sides[2];  // told apart by address
};

void BM_MissilePassWalk(benchmark::State& state) {
    MISSILE_FIELD field(static_cast<int>(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        for (QELT_OBJECT* o : field.missiles) {
            field.Step(o);
            int cursor = 0;
            while (QELT_OBJECT* other = field.scene.FindColliding(o, "missile", &cursor)) {
                if (other->record != o->record) {
                    ++hits;
                    break;
                }
                if (cursor < 0)
                    break;
                cursor += 1;
            }
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_MissilePassWalk)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);

void BM_MissilePassGrid(benchmark::State& state) {
    MISSILE_FIELD field(static_cast<int>(state.range(0)));
    int hits = 0;
    for (auto _ : state) {
        for (QELT_OBJECT* o : field.missiles) {
            field.Step(o);
            QELT_RECORD side = o->record;
            if (field.scene.FindCollidingWhere(
                    o, "missile", [side](const QELT_OBJECT* c) { return c->record != side; }))
                ++hits;
        }
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_MissilePassGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);

void BM_CollectByPrefix(benchmark::State& state) {
    BIG_SCENE& s = SceneWith(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(s.scene.CollectByPrefix("fam3", false));
    state.counters["objects"] = s.scene.ObjectCount();
}
BENCHMARK(BM_CollectByPrefix)->Arg(1000)->Arg(10000);

void BM_CollectInRect(benchmark::State& state) {
    BIG_SCENE& s = SceneWith(static_cast<int>(state.range(0)));
    hgeRect rect(400, 400, 560, 560);
    for (auto _ : state) benchmark::DoNotOptimize(s.scene.CollectInRect(&rect, "fam3"));
    state.counters["objects"] = s.scene.ObjectCount();
}
BENCHMARK(BM_CollectInRect)->Arg(1000)->Arg(10000);

constexpr int kObjects = 2000;

std::string ObjectName(int i) {
    return "enemy " + std::to_string(i);
}

// Adding 2,000 objects to an empty scene; reported per object.
void BM_AddObject(benchmark::State& state) {
    QELT_GRAPHICS* g = nullptr;
    std::vector<std::string> names;
    for (int i = 0; i < kObjects; ++i) names.push_back(ObjectName(i * 7919 % kObjects));
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<QELT>();
        g = scene->AddGraphics("enemy", WhiteTexture(), 0, 0, 16, 16, 0, 0, 0);
        state.ResumeTiming();
        for (int i = 0; i < kObjects; ++i)
            scene->AddObject(names[i], g, static_cast<float>(i % 960), static_cast<float>(i), 0);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AddObject);

// Removing all 2,000 objects in a shuffled order; reported per object.
void BM_RemoveObject(benchmark::State& state) {
    std::mt19937 random(7);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<QELT>();
        QELT_GRAPHICS* g = scene->AddGraphics("enemy", WhiteTexture(), 0, 0, 16, 16, 0, 0, 0);
        std::vector<QELT_OBJECT*> objects;
        for (int i = 0; i < kObjects; ++i)
            objects.push_back(scene->AddObject(ObjectName(i), g, static_cast<float>(i % 960),
                                               static_cast<float>(i), 0));
        std::shuffle(objects.begin(), objects.end(), random);
        state.ResumeTiming();
        for (QELT_OBJECT* o : objects) scene->RemoveObject(o, false);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RemoveObject);

// One object removed at random and one added, with the scene held at 2,000 objects, as in a
// busy battle where missiles come and go.
void BM_AddRemoveAt2000(benchmark::State& state) {
    QELT scene;
    QELT_GRAPHICS* g = scene.AddGraphics("missile", WhiteTexture(), 0, 0, 16, 16, 0, 0, 0);
    std::vector<QELT_OBJECT*> objects;
    for (int i = 0; i < kObjects; ++i)
        objects.push_back(scene.AddObject("missile " + std::to_string(i), g, 1, 1, 0));
    std::mt19937 random(3);
    int next = kObjects;
    std::vector<std::string> names;
    for (int i = 0; i < 4096; ++i) names.push_back("missile " + std::to_string(kObjects + i));
    for (auto _ : state) {
        std::size_t at = random() % objects.size();
        scene.RemoveObject(objects[at], false);
        objects[at] = scene.AddObject(names[static_cast<std::size_t>(next++) & 4095], g, 1, 1, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddRemoveAt2000);

}  // namespace

BENCHMARK_MAIN();
