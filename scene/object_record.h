// The game record a scene object shows, with its kind: the one place a record's type is read.
#pragma once

#include <cstddef>
#include <cstdint>

struct LIVE_ENEMY;
struct LIVE_MISSILE;
struct LIVE_ITEM;
struct EARNED_ACHI;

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
    QELT_RECORD(LIVE_ENEMY* record) : QELT_RECORD(record, RECORD_ENEMY) {}
    QELT_RECORD(LIVE_MISSILE* record) : QELT_RECORD(record, RECORD_MISSILE) {}
    QELT_RECORD(LIVE_ITEM* record) : QELT_RECORD(record, RECORD_ITEM) {}
    QELT_RECORD(EARNED_ACHI* record) : QELT_RECORD(record, RECORD_ACHIEVEMENT) {}

    RECORD_KIND Kind() const { return kind_; }
    // The record when it is of that kind, else null.
    LIVE_ENEMY* Enemy() const { return As<LIVE_ENEMY>(RECORD_ENEMY); }
    LIVE_MISSILE* Missile() const { return As<LIVE_MISSILE>(RECORD_MISSILE); }
    LIVE_ITEM* Item() const { return As<LIVE_ITEM>(RECORD_ITEM); }
    EARNED_ACHI* Achievement() const { return As<EARNED_ACHI>(RECORD_ACHIEVEMENT); }
    // The same through static_cast<LIVE_ENEMY*>(object->record), checked alike.
    explicit operator LIVE_ENEMY*() const { return Enemy(); }
    explicit operator LIVE_MISSILE*() const { return Missile(); }
    explicit operator LIVE_ITEM*() const { return Item(); }
    explicit operator EARNED_ACHI*() const { return Achievement(); }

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
