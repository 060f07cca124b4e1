// Drops: which item an enemy carries, dropping it where the enemy died, and its fall.
#include <string>

#include "combat/items.h"
#include "core/sequence.h"
#include "scene/scene.h"
#include "world/game_state.h"
#include "world/object_names.h"

namespace {

// The draw starts above every weight a row can have, so the first row that wins its draw counts.
constexpr int32_t kNoWinnerYet = 1000000;

}  // namespace

int32_t DropWeight(int32_t level, int32_t itemLevel, int32_t itemSpread) {
    if (itemSpread <= 0 || level < itemLevel - itemSpread || level > itemLevel + itemSpread)
        return 0;
    // Items below the level come twice as often as items above it, and the level's own items
    // in between; a wide spread makes a kind rarer everywhere.
    if (level > itemLevel)
        return (level - itemLevel + 1) * itemSpread * 2;
    if (level == itemLevel)
        return 3 * itemSpread;
    return (itemLevel - level + 1) * itemSpread * 6;
}

std::string PickDrop(int32_t level) {
    // A row wins with chance 1 / (w + 1), and only a row lighter than the last winner may take
    // its place, so the light rows near the level win most often. The walk is in table order,
    // not catalogue order, and draws from the gameplay sequence so a sector repeats exactly.
    int32_t best = kNoWinnerYet;
    std::string result;
    for (const ITEM_DEF* row = ITEM_TABLE; row->name[0] != '\0'; ++row) {
        int32_t w = DropWeight(level, row->level, row->spread);
        if (w > 0 && w < best && SequenceNext(game->gameplay, w) == 0) {
            best = w;
            result = row->name;
        }
    }
    return result;
}

void DropItemAt(float x, float y, const char* kindName) {
    const ITEM_DEF* row = FindItemKind(kindName);
    if (row == nullptr)
        return;
    QELT* scene = game->gameScene;
    QELT_GRAPHICS* graphics = scene->FindGraphics(row->name);
    if (graphics == nullptr)
        return;
    LIVE_ITEM* record = AddItemRecord(*row);
    QELT_OBJECT* object = scene->AddObject(record->name, graphics, x, y, 0);
    object->record = record;
    scene->SetDepth(object, LAYER_ITEM);
}

void UpdateDrops(float dt) {
    // Falling items are the only objects whose names begin with "item" (world/object_names.h).
    QELT* scene = game->gameScene;
    int count = scene->CollectByPrefix(kFallingItemPrefix, false);
    for (int i = 0; i < count; ++i) {
        QELT_OBJECT* object = scene->SelectedAt(i);
        if (object == nullptr)
            continue;
        object->SetY(object->Y() + 1.0f);
        if (object->Y() > SCREEN_HEIGHT + FIELD_MARGIN) {
            auto* record = AsItem(object);
            scene->RemoveObject(object, false);
            RemoveItemRecord(record);
        }
    }
}
