// Ordered list of (name, record pointer) pairs behind every catalogue, live list and scene index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A list keeps its entries either sorted by name (byte order) or in insertion order. Duplicate
// names are accepted and names compare case-sensitively.
//
// Sorted: a new entry goes in front of the entries with an equal name, so Find returns the newest
// of equals; all names that begin with a prefix form one run that starts at Insertion(prefix).
// Unsorted: Find returns the earliest entry with the name.
//
// An owning list deletes its records when an entry is deleted, when it is cleared and when it is
// destroyed; a non-owning list only forgets the pointers. Records may be null (the scene's
// selection keeps null entries for objects removed while the caller walks it).
template <typename T>
class NAMELIST {
  public:
    explicit NAMELIST(bool sorted = false, bool owning = false)
        : sorted_(sorted), owning_(owning) {}
    ~NAMELIST() {
        Clear();
        for (std::string* name : spare_) delete name;
    }
    NAMELIST(const NAMELIST&) = delete;
    NAMELIST& operator=(const NAMELIST&) = delete;

    bool IsSorted() const { return sorted_; }
    bool IsOwning() const { return owning_; }

    // Adds a name (with its record, which may be null) and returns the index of the new entry.
    int Add(std::string_view name, T* record = nullptr) {
        int at = sorted_ ? Insertion(name) : Count();
        entries_.insert(entries_.begin() + at, ENTRY{NewName(name), record});
        return at;
    }

    // Attaches a record to an existing entry (an owning list deletes the record it replaces).
    // An index out of range is ignored.
    void Attach(int index, T* record) {
        if (!Valid(index))
            return;
        ENTRY& e = entries_[index];
        if (owning_ && e.record != record)
            delete e.record;
        e.record = record;
    }

    // Index of the entry with exactly this name, or -1 (see the class comment for which of
    // several equal names).
    int Find(std::string_view name) const {
        if (sorted_) {
            int at = Insertion(name);
            return at < Count() && *entries_[at].name == name ? at : -1;
        }
        for (int i = 0; i < Count(); ++i)
            if (*entries_[i].name == name)
                return i;
        return -1;
    }

    // Index of the earliest entry holding this record, or -1. A null record is never found.
    int FindRecord(const T* record) const {
        if (record == nullptr)
            return -1;
        for (int i = 0; i < Count(); ++i)
            if (entries_[i].record == record)
                return i;
        return -1;
    }

    // Index of the entry with this name holding this record, or -1. In a sorted list only the
    // run of equal names is searched.
    int FindNamed(std::string_view name, const T* record) const {
        if (record == nullptr)
            return -1;
        if (!sorted_) {
            for (int i = 0; i < Count(); ++i)
                if (entries_[i].record == record && *entries_[i].name == name)
                    return i;
            return -1;
        }
        for (int i = Insertion(name); i < Count() && *entries_[i].name == name; ++i)
            if (entries_[i].record == record)
                return i;
        return -1;
    }

    // Sorted lists: the position where the name would be inserted (in front of equal names), found
    // by halving. This is where the run of names beginning with a prefix starts. Unsorted lists:
    // 0, since a prefix run there is the whole list.
    int Insertion(std::string_view name) const {
        if (!sorted_)
            return 0;
        int lo = 0, hi = Count();
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (std::string_view(*entries_[mid].name) < name)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    int Count() const { return static_cast<int>(entries_.size()); }
    // Record at the index, or null when out of range.
    T* At(int index) const { return Valid(index) ? entries_[index].record : nullptr; }
    // Name at the index, or empty text when out of range.
    const std::string& NameAt(int index) const {
        static const std::string kEmpty;
        return Valid(index) ? *entries_[index].name : kEmpty;
    }
    // Whether the name at the index begins with the prefix (an empty prefix matches everything).
    // Sorted lists: one past the last entry of the run of names beginning with the prefix that
    // starts at Insertion(prefix), found by halving; every name after the run sorts above it.
    // Unsorted lists: the count.
    int PrefixEnd(std::string_view prefix) const {
        if (!sorted_)
            return Count();
        int lo = Insertion(prefix), hi = Count();
        while (lo < hi) {
            int mid = lo + (hi - lo) / 2;
            if (std::string_view(*entries_[mid].name).starts_with(prefix))
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    bool HasPrefix(int index, std::string_view prefix) const {
        return Valid(index) && std::string_view(*entries_[index].name).starts_with(prefix);
    }

    // Deletes the entry (and its record when owning); an index out of range is ignored.
    void Delete(int index) {
        if (!Valid(index))
            return;
        if (owning_)
            delete entries_[index].record;
        spare_.push_back(entries_[index].name);
        entries_.erase(entries_.begin() + index);
    }
    // Takes the entry out without deleting its record, which is returned (null when out of range).
    T* Take(int index) {
        if (!Valid(index))
            return nullptr;
        T* record = entries_[index].record;
        spare_.push_back(entries_[index].name);
        entries_.erase(entries_.begin() + index);
        return record;
    }
    // Deletes every entry (and the records when owning).
    void Clear() {
        spare_.reserve(spare_.size() + entries_.size());
        for (ENTRY& e : entries_) {
            if (owning_)
                delete e.record;
            spare_.push_back(e.name);
        }
        entries_.clear();
    }
    // Keeps room for this many entries so that adding does not reallocate.
    void Reserve(int count) { entries_.reserve(count > 0 ? count : 0); }

  private:
    // Two plain pointers, so that inserting in the middle of a long list only shifts memory.
    struct ENTRY {
        std::string* name;  // owned
        T* record;
    };
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // Names of deleted entries are kept for reuse: lists that are emptied and refilled every
    // frame (the selection, the hit list) then stop allocating once they have reached their size.
    std::string* NewName(std::string_view name) {
        if (spare_.empty())
            return new std::string(name);
        std::string* reused = spare_.back();
        spare_.pop_back();
        reused->assign(name);
        return reused;
    }

    std::vector<ENTRY> entries_;
    std::vector<std::string*> spare_;
    bool sorted_;
    bool owning_;
};
