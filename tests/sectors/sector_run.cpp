// Entering a sector from a save and flying it with the test pilot, frame by frame under watch.
#include "tests/sectors/sector_run.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unordered_map>

#include "app/flow.h"
#include "app/startup.h"
#include "combat/items.h"
#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "gui/dialog.h"
#include "persist/save_game.h"
#include "scene/scene.h"
#include "tests/support/game_folder.h"
#include "tests/support/pilot.h"
#include "world/enemy_state.h"
#include "world/game_state.h"
#include "world/ship_state.h"

namespace {

// Frames the pilot may take to answer "Go" (the hold-off after the start is 17.5).
constexpr int kMostReadyFrames = 200;
// The game's own frame time.
constexpr float kFrameSeconds = 0.02f;

// The carried item of the family a player of this sector could have found: the kind with the
// highest drop level not above the sector (the later row on a tie). Null when none qualifies.
const ITEM_DEF* BestKindFor(const char* family, int32_t sector) {
    const ITEM_DEF* best = nullptr;
    for (const ITEM_DEF* row = ITEM_TABLE; row->name[0] != '\0'; ++row)
        if (std::string_view(row->name).starts_with(family) && row->level <= sector &&
            (best == nullptr || row->level >= best->level))
            best = row;
    return best;
}

void Carry(const ITEM_DEF* kind, bool secondary) {
    if (kind == nullptr)
        return;
    // The save holds the armour the plates store; a player saves with them charged.
    if (std::string_view(kind->name).starts_with("item armor"))
        game->ship.armor += kind->valueA;
    LIVE_ITEM* record = SpawnItem(kind->name);
    if (record == nullptr)
        return;
    CopyName(record->name, std::string("m") + record->name);
    record->active = 1;
    record->secondary = secondary ? 1 : 0;
}

// Besides the starting kit: a shield, an armour plate, a third energy supply and a secondary
// weapon, so the pilot lasts long enough in a late sector to meet its waves.
void GiveVeteranKit(int32_t sector) {
    Carry(BestKindFor("item shield", sector), false);
    Carry(BestKindFor("item armor", sector), false);
    Carry(BestKindFor("item energy", sector), false);
    Carry(BestKindFor("item weapon", sector), true);
}

SECTOR_PLAN TakePlan(const std::string& area, int32_t sector, int32_t mark) {
    SECTOR_PLAN plan;
    plan.area = area;
    plan.sector = sector;
    plan.mark = mark;
    const ENEMY& enemy = game->enemy;
    plan.banner = enemy.banner;
    plan.totalHitPoints = enemy.totalHitPoints;
    plan.targets = enemy.targets;
    for (int i = 0; i < enemy.live.Count(); ++i) {
        const LIVE_ENEMY* e = enemy.live.At(i);
        if (e == nullptr)
            continue;
        SECTOR_ENEMY out;
        out.name = e->name;
        out.kind = e->row->name;
        out.squadron = e->squadron;
        out.entryFrame = e->entryFrame;
        out.pathLength = e->pathLength;
        out.flags = e->flags;
        out.hitPoints = e->hitPoints;
        out.speed = e->speed;
        out.drop = e->dropName;
        plan.enemies.push_back(out);
    }
    return plan;
}

bool Shown(int slot) {
    return game->dialogs[slot].visible;
}

bool SectorOver() {
    return Shown(DIALOG_COMPLETE) || Shown(DIALOG_FAILED) || Shown(DIALOG_CLEANED);
}

// The frame as the watch wants it: the generated enemies by name with their appearances so far.
class OBSERVER {
  public:
    explicit OBSERVER(const SECTOR_PLAN& plan) {
        for (int i = 0; i < static_cast<int>(plan.enemies.size()); ++i)
            index_[plan.enemies[i].name] = i;
        appearances_.assign(plan.enemies.size(), 0);
    }

    SECTOR_FRAME After(int32_t frame, bool ready) {
        SECTOR_FRAME f;
        f.frame = frame;
        f.ready = ready;
        f.shipAlive = game->playerShip != nullptr && game->playerShip->visible;
        const QELT* scene = game->gameScene;
        for (int i = 0; i < scene->ObjectCount(); ++i) {
            const QELT_OBJECT* o = scene->ObjectAt(i);
            if (o != nullptr && o->record != nullptr && o->Name().starts_with("enemy"))
                f.squadronsInScene.push_back(static_cast<const LIVE_ENEMY*>(o->record)->squadron);
        }
        const NAMELIST<LIVE_ENEMY>& live = game->enemy.live;
        alive_ = 0;
        for (int i = 0; i < live.Count(); ++i) {
            const LIVE_ENEMY* e = live.At(i);
            auto at = e != nullptr ? index_.find(e->name) : index_.end();
            if (at == index_.end())
                continue;
            ++alive_;
            if (e->appearances > appearances_[at->second])
                f.entered.push_back(at->second);
            appearances_[at->second] = e->appearances;
        }
        return f;
    }
    // Generated enemies still in the live list at the last look.
    int Alive() const { return alive_; }

  private:
    std::unordered_map<std::string, int> index_;
    std::vector<int32_t> appearances_;
    int alive_ = 0;
};

}  // namespace

SECTOR_SWEEP::~SECTOR_SWEEP() {
    if (hge_ != nullptr) {
        ShutDown();
        DeleteGameState();
        hge_->Release();
    }
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
}

bool SECTOR_SWEEP::Start(std::string* why) {
    NewGameState();
    hgeUseHeadless(true, 0);
    hge_ = hgeCreate(HGE_VERSION);
    head_ = hge_ != nullptr ? hge_->Headless() : nullptr;
    if (head_ == nullptr) {
        *why = "no headless engine";
        return false;
    }
    folder_ = MakeGameFolder("sectors", hge_->System_GetExecutableFolder());
    if (folder_.empty()) {
        *why = "cannot make a folder";
        return false;
    }
    head_->SetExecutableFolder(folder_);
    head_->SetDelta(kFrameSeconds);
    head_->SetDrawQuads(false);  // nothing looks at the pixels
    if (!StartUp()) {
        *why = "start-up refused";
        for (const hgeMessageBoxLogEntry& m : head_->MessageBoxLog()) *why += ": " + m.text;
        return false;
    }
    return true;
}

bool SECTOR_SWEEP::Enter(const std::string& area, int32_t sector, int32_t mark, SECTOR_RUN* run) {
    // The same draws of the library generator for a sector, whichever ran before it.
    std::srand(static_cast<unsigned>(sector * 100 + mark));
    hge_->Random_Seed(static_cast<unsigned>(sector * 100 + mark));
    head_->ReleaseAllKeys();
    head_->ClearLogs();
    game->logoPending = 0;
    game->areaName = area;
    game->sectorNumber = 1;
    if (StartSector(false, false)) {
        run->faults.push_back("sector 1 cannot start");
        return false;
    }
    if (sector > 1) {
        GiveVeteranKit(sector);
        game->sectorNumber = sector - 1;
        game->bossBeatenMark = mark;
        const int saved = SaveGame(SavePath(game->saveFileName));
        if (saved != SAVE_WRITTEN) {
            run->faults.push_back("the save of sector " + std::to_string(sector - 1) +
                                  " was not written: " + std::to_string(saved));
            return false;
        }
        if (StartSector(true, false) || game->playerShip == nullptr) {
            run->faults.push_back("the save of sector " + std::to_string(sector - 1) +
                                  " did not continue");
            return false;
        }
    }
    if (game->sectorNumber != sector || game->areaName != CleanAreaName(area) ||
        (sector > 1 && game->bossBeatenMark != mark) || !Shown(DIALOG_READY)) {
        run->faults.push_back("the continued save is not sector " + std::to_string(sector) +
                              " of " + area + " with mark " + std::to_string(mark) +
                              " waiting for \"Go\"");
        return false;
    }
    return true;
}

SECTOR_RUN SECTOR_SWEEP::Run(const std::string& area, int32_t sector, int32_t mark,
                             int battleFrames) {
    SECTOR_RUN run;
    run.plan.area = area;
    run.plan.sector = sector;
    run.plan.mark = mark;
    run.outcome = "not started";
    if (!Enter(area, sector, mark, &run))
        return run;
    run.plan = TakePlan(CleanAreaName(area), sector, mark);
    run.faults = CheckGeneration(run.plan);

    SECTOR_WATCH watch(run.plan);
    OBSERVER observer(run.plan);
    TEST_PILOT pilot;
    PILOT_CONTROLS before;
    pilot.TakeOver(before.mouseX, before.mouseY);
    // The ready phase: the pilot outfits and answers "Go".
    for (int i = 0; i < kMostReadyFrames && Shown(DIALOG_READY); ++i) {
        const int32_t frame = static_cast<int32_t>(game->frameCounter);
        PILOT_CONTROLS c = pilot.Decide();
        ApplyPilotControls(head_, c, before);
        before = c;
        head_->StepFrame();
        // The frame that answered "Go" already ran as a battle frame, from 0.
        const bool stillReady = Shown(DIALOG_READY);
        watch.Frame(observer.After(stillReady ? frame : 0, stillReady));
    }
    if (Shown(DIALOG_READY)) {
        run.faults.push_back("the pilot did not get past the ready dialog");
        return run;
    }

    run.outcome = "fighting";
    bool handsOff = false;
    for (int f = 1; f < battleFrames && game->playerShip != nullptr; ++f) {
        if (!handsOff && SectorOver()) {
            run.outcome = (Shown(DIALOG_FAILED) ? "lost at " : "won at ") + std::to_string(f);
            ReleasePilotControls(head_, before);
            before = PILOT_CONTROLS{};
            handsOff = true;
        }
        if (!handsOff) {
            PILOT_CONTROLS c = pilot.Decide();
            ApplyPilotControls(head_, c, before);
            before = c;
        }
        const int32_t frame = static_cast<int32_t>(game->frameCounter);
        head_->StepFrame();
        watch.Frame(observer.After(frame, false));
        if (f % 100 == 0)
            head_->ClearLogs();  // the logs grow until cleared
        run.battleFrames = f + 1;
    }
    if (game->playerShip == nullptr)
        run.faults.push_back("the sector screen was left during the battle");
    ReleasePilotControls(head_, before);
    for (const std::string& fault : watch.Faults()) run.faults.push_back(fault);
    run.entries = watch.Entries();
    run.mostSquadrons = watch.MostSquadrons();
    run.bossEntry = watch.BossEntryFrame();
    run.killed = static_cast<int>(run.plan.enemies.size()) - observer.Alive();
    return run;
}
