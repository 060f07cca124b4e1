// SaveGame and LoadGame: the record lines of a save, the check line, the result codes.
#include "persist/save_game.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "achievements/achievements.h"
#include "combat/items.h"
#include "core/fields.h"
#include "persist/codec.h"
#include "persist/save_key.h"
#include "persist/save_lines.h"
#include "world/achi_state.h"
#include "world/game_state.h"
#include "world/object_names.h"
#include "world/ship_state.h"

namespace {

// Field numbers of the header line.
enum HEADER_FIELD : int {
    HEADER_MAGIC = 0,
    HEADER_MAKER = 1,
    HEADER_AREA = 2,
    HEADER_SECTOR = 3,
    HEADER_ITEM_COUNT = 4,
    HEADER_ARMOR = 5,
    HEADER_CONSTRUCTION = 6,
    HEADER_ENERGY = 7,
    HEADER_BOSS_MARK = 8,
    HEADER_ACHIEVEMENT_COUNT = 9,
};

// A plain record line from its fields, in order, each quoted where it holds a tab or a quote.
std::string JoinFields(std::initializer_list<std::string> values) {
    std::string line;
    int index = 0;
    for (const std::string& value : values)
        line = SetField(line, FIELD_DELIMITER, value, index++, FIELD_QUOTE);
    return line;
}

std::string Field(const std::string& line, int index) {
    return GetField(line, FIELD_DELIMITER, index, FIELD_QUOTE);
}

std::string Flag(bool value) {
    return value ? "1" : "0";
}

// The trailer is plain text for a person reading the file; a line break in the area name would
// only split it, so breaks become blanks.
std::string TrailerLine(const std::string& areaName, int32_t sectorNumber) {
    std::string area = areaName;
    std::replace(area.begin(), area.end(), '\r', ' ');
    std::replace(area.begin(), area.end(), '\n', ' ');
    return std::string(SAVE_MAGIC) + " #" + area + " #" + std::to_string(sectorNumber + 1) + " - " +
           game->makerAddress;
}

using FILE_HANDLE = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The lines of a save being read: every record line read goes into the check chain; a line cut
// at the length cap, or by the bound of the whole file, marks the file damaged, since the game
// never writes one.
class SAVE_READER {
  public:
    explicit SAVE_READER(std::FILE* file) : file_(file) {}

    // The next record line; false when it is missing or empty.
    bool NextRecord(std::string* line) {
        bool cut = false;
        int n = ReadSaveLine(file_, line, &cut, SAVE_LINE_CAP, &budget_);
        if (n < 0)
            return false;
        check_.AddLine(*line);
        damaged_ = damaged_ || cut;
        return n > 0;
    }

    // The check line after the record lines: LOAD_OK, LOAD_NO_CHECK or LOAD_CHECK_FAILED.
    int VerifyCheckLine() {
        std::string line;
        bool cut = false;
        if (ReadSaveLine(file_, &line, &cut, SAVE_LINE_CAP, &budget_) <= 0)
            return LOAD_NO_CHECK;
        if (cut || damaged_ || !check_.Matches(line))
            return LOAD_CHECK_FAILED;
        return LOAD_OK;
    }

  private:
    std::FILE* file_;
    SAVE_CHECK check_;
    bool damaged_ = false;
    long budget_ = SAVE_FILE_CAP;  // bytes the rest of the file may take
};

std::string Decoded(const std::string& line) {
    return DecodeText(line, SaveTag(), SaveKey());
}

float NotNegative(float value) {
    return value < 0 ? 0 : value;
}

// One earned achievement from its line (full load).
int RestoreAchievement(const std::string& plain) {
    EARNED_ACHI* record = AddEarned(Field(plain, 0).c_str());
    if (record == nullptr)
        return LOAD_UNKNOWN_ACHIEVEMENT;
    record->value = ParseSaveFloat(Field(plain, 1));
    record->state = ACHI_STATE_EARLIER;  // listed, no notice
    record->noticePending = 0;
    record->icon = nullptr;
    return LOAD_OK;
}

// One carried item from its line (full load); an item that was falling is skipped.
int RestoreItem(const std::string& plain) {
    if (ParseSaveInt(Field(plain, 0)) == 0)
        return LOAD_OK;
    LIVE_ITEM* record = SpawnItem(Field(plain, 1).c_str());
    if (record == nullptr)
        return LOAD_UNKNOWN_ITEM;
    CopyName(record->name, CarriedName(record->name));
    record->active = ParseSaveInt(Field(plain, 2)) != 0 ? 1 : 0;
    record->secondary = ParseSaveInt(Field(plain, 3)) != 0 ? 1 : 0;
    record->valueA = ParseSaveFloat(Field(plain, 4));
    record->valueB = ParseSaveFloat(Field(plain, 5));
    record->repairValue = ParseSaveFloat(Field(plain, 6));
    return LOAD_OK;
}

// The save's text as read from its file: at most one byte beyond the bound of a whole file, so
// the reader's budget runs out on it just as on the file itself.
int ReadSaveText(const std::string& text, bool full, std::string* areaName, int32_t* sectorNumber) {
    // An empty text is no header; fmemopen wants at least one byte.
    if (text.empty())
        return LOAD_NO_HEADER;
    FILE_HANDLE file(::fmemopen(const_cast<char*>(text.data()), text.size(), "rb"), &std::fclose);
    if (file == nullptr)
        return LOAD_UNREADABLE;
    SAVE_READER reader(file.get());

    std::string line;
    if (!reader.NextRecord(&line))
        return LOAD_NO_HEADER;
    const std::string header = Decoded(line);
    if (Field(header, HEADER_MAGIC) != SAVE_MAGIC)
        return LOAD_BAD_MAGIC;
    *areaName = Field(header, HEADER_AREA);
    if (areaName->empty())
        return LOAD_NO_AREA;
    *sectorNumber = ParseSaveInt(Field(header, HEADER_SECTOR));
    if (*sectorNumber < 1 || *sectorNumber > LAST_SECTOR)
        return LOAD_BAD_SECTOR;
    // Counts only bound loops over lines actually present; nothing is allocated by them.
    const int32_t items = std::max(0, ParseSaveInt(Field(header, HEADER_ITEM_COUNT)));
    const int32_t achievements = std::max(0, ParseSaveInt(Field(header, HEADER_ACHIEVEMENT_COUNT)));
    if (full) {
        SHIP_STATE& ship = game->ship;
        ship.armor = NotNegative(ParseSaveFloat(Field(header, HEADER_ARMOR)));
        ship.construction = NotNegative(ParseSaveFloat(Field(header, HEADER_CONSTRUCTION)));
        ship.energy = NotNegative(ParseSaveFloat(Field(header, HEADER_ENERGY)));
        game->bossBeatenMark = std::max(0, ParseSaveInt(Field(header, HEADER_BOSS_MARK)));
    }

    for (int32_t k = 0; k < achievements; ++k) {
        if (!reader.NextRecord(&line))
            return LOAD_FEW_ACHIEVEMENTS;
        if (full) {
            int code = RestoreAchievement(Decoded(line));
            if (code != LOAD_OK)
                return code;
        }
    }
    for (int32_t k = 0; k < items; ++k) {
        if (!reader.NextRecord(&line))
            return LOAD_FEW_ITEMS;
        if (full) {
            int code = RestoreItem(Decoded(line));
            if (code != LOAD_OK)
                return code;
        }
    }
    return reader.VerifyCheckLine();
}

int ReadSave(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber) {
    std::string text;
    switch (ReadRegularFile(path, SAVE_FILE_CAP + 1, &text)) {
        case FILE_READ::Read:
        case FILE_READ::TooLarge:  // damaged: the reader's budget ends it
            return ReadSaveText(text, full, areaName, sectorNumber);
        case FILE_READ::Missing:
        case FILE_READ::NotRegular:  // a pipe or a device is no save of the game's
            return LOAD_MISSING;
        default:
            return LOAD_UNREADABLE;
    }
}

}  // namespace

std::vector<std::string> SaveRecordLines() {
    const SHIP_STATE& ship = game->ship;
    const NAMELIST<EARNED_ACHI>& earned = game->achi.earned;
    const NAMELIST<LIVE_ITEM>& live = game->items.live;
    std::vector<std::string> lines;
    lines.push_back(JoinFields({SAVE_MAGIC, game->makerAddress, game->areaName,
                                std::to_string(game->sectorNumber), std::to_string(live.Count()),
                                FormatSaveFloat(ship.armor), FormatSaveFloat(ship.construction),
                                FormatSaveFloat(ship.energy), std::to_string(game->bossBeatenMark),
                                std::to_string(earned.Count())}));
    for (int i = 0; i < earned.Count(); ++i) {
        const EARNED_ACHI* a = earned.At(i);
        lines.push_back(a == nullptr ? JoinFields({"", "0"})
                                     : JoinFields({a->row->name, FormatSaveFloat(a->value)}));
    }
    for (int i = 0; i < live.Count(); ++i) {
        const LIVE_ITEM* item = live.At(i);
        if (item == nullptr) {
            lines.push_back(JoinFields({"0"}));
            continue;
        }
        bool carried = IsCarriedName(item->name);
        lines.push_back(
            JoinFields({Flag(carried), item->row->name, Flag(item->active != 0),
                        Flag(item->secondary != 0), FormatSaveFloat(item->valueA),
                        FormatSaveFloat(item->valueB), FormatSaveFloat(item->repairValue)}));
    }
    return lines;
}

std::string ComposeSaveFile(const std::vector<std::string>& plainLines, const std::string& areaName,
                            int32_t sectorNumber) {
    static constexpr char kLineEnd[] = "\r\n";
    std::string text;
    SAVE_CHECK check;
    for (const std::string& plain : plainLines) {
        std::string encoded = EncodeText(plain, SaveTag(), SaveKey());
        if (encoded.empty())
            return {};
        check.AddLine(encoded);
        text += encoded;
        text += kLineEnd;
    }
    std::string checkLine = check.CheckLine();
    if (checkLine.empty())
        return {};
    text += checkLine;
    text += kLineEnd;
    text += kLineEnd;
    text += TrailerLine(areaName, sectorNumber);
    text += kLineEnd;
    return text;
}

int SaveGame(const std::string& target) {
    const std::string text = ComposeSaveFile(SaveRecordLines(), game->areaName, game->sectorNumber);
    if (text.empty())
        return SAVE_NOT_CREATED;

    // The old save becomes the previous one only when it is this area's save of the sector
    // just before; its own out-values keep the game's area name and sector untouched.
    std::string oldArea;
    int32_t oldSector = 0;
    const int old = LoadGame(target, false, &oldArea, &oldSector);
    if (old == LOAD_UNREADABLE)
        return SAVE_OLD_UNREADABLE;
    const bool keepPrevious =
        old == LOAD_OK && oldArea == game->areaName && oldSector + 1 == game->sectorNumber;
    const std::string folder = FolderOf(target);
    RemoveFile(JoinPath(folder, "Kosmar.tmp"));  // the fixed name older versions wrote through
    return WriteSaveFile({target, JoinPath(folder, game->previousSaveFileName)}, text,
                         keepPrevious);
}

namespace {

// Both loads: the lists emptied first for a full one, the outputs given whatever the result.
template <typename READ>
int Load(bool full, std::string* areaName, int32_t* sectorNumber, READ read) {
    if (full) {
        ClearItems();
        ClearAchievements();
    }
    std::string area;
    int32_t sector = 0;
    int code = read(&area, &sector);
    if (areaName != nullptr)
        *areaName = area;
    if (sectorNumber != nullptr)
        *sectorNumber = sector;
    return code;
}

}  // namespace

int LoadGame(const std::string& path, bool full, std::string* areaName, int32_t* sectorNumber) {
    return Load(full, areaName, sectorNumber, [&](std::string* area, int32_t* sector) {
        return ReadSave(path, full, area, sector);
    });
}

int LoadGameText(const std::string& text, bool full, std::string* areaName, int32_t* sectorNumber) {
    // Cut where a file would be, so memory and disk read alike.
    const std::string bounded = text.substr(0, SAVE_FILE_CAP + 1);
    return Load(full, areaName, sectorNumber, [&](std::string* area, int32_t* sector) {
        return ReadSaveText(bounded, full, area, sector);
    });
}
