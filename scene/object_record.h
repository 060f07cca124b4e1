// The game record a scene object shows, with its kind: the one place a record's type is read.
#pragma once

#include <cstddef>
#include <cstdint>

struct ENEMY_DEF;
struct MISSILE_DEF;
struct LIVE_ITEM;
struct ACHI_DEF;

// What an object's record is. Falling and carried items and the weapon icons of the panel show
// item records; an achievement's icon shows its earned record.
enum RECORD_KIND : uint8_t {
    RECORD_NONE = 0,
    RECORD_ENEMY,
    RECORD_MISSILE,
    RECORD_ITEM,
    RECORD_ACHIEVEMENT,
};

// A pointer to a live record that remembers the record's type, so that reading it back as
// another type gives null instead of a wrong cast. Owned by the rule that made it; the scene
// never follows it. Assigning a record (or null) sets the kind; comparing looks at the address.
class QELT_RECORD {
  public:
    QELT_RECORD() = default;
    QELT_RECORD(std::nullptr_t) {}
    QELT_RECORD(ENEMY_DEF* record) : QELT_RECORD(record, RECORD_ENEMY) {}
    QELT_RECORD(MISSILE_DEF* record) : QELT_RECORD(record, RECORD_MISSILE) {}
    QELT_RECORD(LIVE_ITEM* record) : QELT_RECORD(record, RECORD_ITEM) {}
    QELT_RECORD(ACHI_DEF* record) : QELT_RECORD(record, RECORD_ACHIEVEMENT) {}

    RECORD_KIND Kind() const { return kind_; }
    // The record when it is of that kind, else null.
    ENEMY_DEF* Enemy() const { return As<ENEMY_DEF>(RECORD_ENEMY); }
    MISSILE_DEF* Missile() const { return As<MISSILE_DEF>(RECORD_MISSILE); }
    LIVE_ITEM* Item() const { return As<LIVE_ITEM>(RECORD_ITEM); }
    ACHI_DEF* Achievement() const { return As<ACHI_DEF>(RECORD_ACHIEVEMENT); }
    // The same through static_cast<ENEMY_DEF*>(object->record), checked alike.
    explicit operator ENEMY_DEF*() const { return Enemy(); }
    explicit operator MISSILE_DEF*() const { return Missile(); }
    explicit operator LIVE_ITEM*() const { return Item(); }
    explicit operator ACHI_DEF*() const { return Achievement(); }

    friend bool operator==(const QELT_RECORD& a, const void* address) {
        return a.pointer_ == address;
    }
    friend bool operator==(const QELT_RECORD& a, const QELT_RECORD& b) {
        return a.pointer_ == b.pointer_;
    }

  private:
    QELT_RECORD(void* record, RECORD_KIND kind)
        : pointer_(record), kind_(record != nullptr ? kind : RECORD_NONE) {}
    template <typename T>
    T* As(RECORD_KIND kind) const {
        return kind_ == kind ? static_cast<T*>(pointer_) : nullptr;
    }

    void* pointer_ = nullptr;
    RECORD_KIND kind_ = RECORD_NONE;
};
