// Packs: a zip whose one AES-256 entry holds an inner zip of every resource, unlocked and read out
// on worker threads, with decoders that turn entries into pictures and sounds ahead of the loads.
#include "engine/packs.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <map>
#include <new>
#include <thread>
#include <utility>

#include "engine/pack_lock.h"

namespace {

// Threads that read a pack's entries out and decode them: a pack's decoding (the music above
// all) is spread over this many; more gain nothing and take cores from the window's start.
constexpr unsigned kMaxWorkers = 8;
// A pack or an entry above this size is refused: none of the game's is near it.
constexpr zip_uint64_t kMaxBytes = zip_uint64_t(1) << 28;
constexpr zip_int64_t kMaxEntries = 100000;

std::string LowerCase(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The file as it is now: a pack rewritten at the same path is a different pack.
std::string IdentityOf(const char* filename) {
    struct stat st;
    if (stat(filename, &st) != 0)
        return "";
    return std::string(filename) + '\n' + std::to_string(st.st_size) + '\n' +
           std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec) + '\n' +
           std::to_string(st.st_ino);
}

// The locked entry's raw bytes, as stored: the pack must hold exactly one entry, AES-256
// encrypted over stored (not compressed) data.
bool ReadLockedEntry(zip_t* archive, std::vector<unsigned char>* raw) {
    if (zip_get_num_entries(archive, 0) != 1)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, 0, 0, &st) != 0 || (st.valid & ZIP_STAT_COMP_SIZE) == 0 ||
        (st.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || st.encryption_method != ZIP_EM_AES_256 ||
        (st.valid & ZIP_STAT_COMP_METHOD) == 0 || st.comp_method != ZIP_CM_STORE ||
        st.comp_size > kMaxBytes) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive, 0, ZIP_FL_ENCRYPTED);
    if (file == nullptr)
        return false;
    try {
        raw->assign(std::size_t(st.comp_size), 0);
    } catch (const std::bad_alloc&) {
        zip_fclose(file);
        return false;
    }
    zip_int64_t got = st.comp_size > 0 ? zip_fread(file, raw->data(), st.comp_size) : 0;
    int closed = zip_fclose(file);
    return got == zip_int64_t(st.comp_size) && closed == 0;
}

// The inner archive over the unlocked bytes (which must outlive it); null when they are no zip.
zip_t* OpenInner(const std::vector<unsigned char>& plain) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(plain.data(), plain.size(), 0, &error);
    zip_t* inner = source != nullptr ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (inner == nullptr && source != nullptr)
        zip_source_free(source);
    zip_error_fini(&error);
    return inner;
}

// Reads one entry of the inner archive whole; false for damaged data (its CRC is checked once
// the entry is read past its end) or no memory.
bool ReadInner(zip_t* inner, zip_uint64_t index, std::vector<unsigned char>* data) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(inner, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 ||
        st.size > kMaxBytes) {
        return false;
    }
    zip_file_t* file = zip_fopen_index(inner, index, 0);
    if (file == nullptr)
        return false;
    try {
        data->assign(std::size_t(st.size), 0);
    } catch (const std::bad_alloc&) {
        zip_fclose(file);
        return false;
    }
    zip_int64_t got = st.size > 0 ? zip_fread(file, data->data(), st.size) : 0;
    unsigned char extra = 0;
    zip_int64_t tail = zip_fread(file, &extra, 1);
    int closed = zip_fclose(file);
    if (got != zip_int64_t(st.size) || tail != 0 || closed != 0) {
        data->clear();
        return false;
    }
    return true;
}

// Unlocks the pack file on the calling thread into plain.
bool UnlockFile(zip_t* archive, const std::string& password, std::vector<unsigned char>* plain) {
    std::vector<unsigned char> raw;
    return ReadLockedEntry(archive, &raw) &&
           hgeUnlockAes256(raw.data(), raw.size(), password, plain);
}

void NoRelease(void*) {}

// The workers give way to the thread making the window and to the display server it waits on:
// the loads wait for them only where the window is ready first.
void YieldToTheWindow() {
#ifdef __linux__
    setpriority(PRIO_PROCESS, id_t(gettid()), 10);
#endif
}

}  // namespace

// One pack: its unlocking, its entries as they are read out, and the workers doing it. Every
// field below the mutex is guarded by it.
struct hgePackSet::Pack {
    std::string filename, password, identity;

    std::mutex mutex;
    std::condition_variable changed;
    enum class Lock { Pending, Open, Failed } lock = Lock::Pending;
    struct Slot {
        std::string name;       // as stored in the archive
        bool read = false;      // the worker has read it out (or failed to)
        bool failed = false;    // the entry is damaged
        bool queued = false;    // a decoder is still to run on it
        bool decoding = false;  // a decoder runs on it now
        bool dropped = false;   // its bytes went after decoding: reading it unlocks again
        std::vector<unsigned char> bytes;
        hgeDecodedPtr decoded{nullptr, NoRelease};
        int decodedKind = 0;
        int decodingKind = 0;  // the kind of the decoder running on it
    };
    std::vector<Slot> slots;
    std::map<std::string, std::size_t> index;  // lower-case entry name to slot
    std::vector<hgePackDecoder> decoders;
    std::vector<std::size_t> decodeQueue;  // slots waiting for a decoder, in no order
    std::vector<unsigned char> plain;      // the unlocked inner archive while it is read out
    std::size_t nextToRead = 0;            // the next slot a worker reads out
    std::size_t readers = 0;               // workers with the inner archive open
    std::size_t active = 0;                // workers running, readers or not
    bool stopping = false;
    std::vector<std::thread> workers;

    bool Settled(const Slot& slot) const { return slot.read && !slot.queued && !slot.decoding; }
    const hgePackDecoder* DecoderFor(const Slot& slot) const {
        for (const hgePackDecoder& d : decoders)
            if (d.wants(slot.name))
                return &d;
        return nullptr;
    }
    // Puts a slot read out with its bytes on the decode queue when a decoder wants it.
    void QueueIfWanted(std::size_t s) {
        Slot& slot = slots[s];
        if (slot.failed || slot.queued || slot.decoding || slot.decoded || slot.dropped ||
            DecoderFor(slot) == nullptr)
            return;
        slot.queued = true;
        decodeQueue.push_back(s);
    }
    void Unlock(zip_t* archive);
    void Work();
    // Starts up to count workers (with the mutex held); how many it could start.
    std::size_t StartWorkers(std::size_t count);
    void Stop();
    bool ReadAgain(std::size_t s, std::vector<unsigned char>* data);
    // Waits until the pack is unlocked or has failed; the lock is held on return.
    void WaitUnlocked(std::unique_lock<std::mutex>& hold) {
        changed.wait(hold, [this] { return lock != Lock::Pending; });
    }
};

namespace {

unsigned WorkerCount() {
    return std::max(1u, std::min(kMaxWorkers, std::thread::hardware_concurrency()));
}

}  // namespace

// The first worker: unlocks the pack, lists its entries, then reads them out with the others.
void hgePackSet::Pack::Unlock(zip_t* archive) {
    std::vector<unsigned char> unlocked;
    const bool ok = UnlockFile(archive, password, &unlocked);
    zip_discard(archive);
    std::vector<Slot> listed;
    std::map<std::string, std::size_t> names;
    if (ok) {
        zip_t* inner = OpenInner(unlocked);
        zip_int64_t count = inner != nullptr ? zip_get_num_entries(inner, 0) : -1;
        if (count >= 0 && count <= kMaxEntries) {
            try {
                listed.resize(std::size_t(count));
                for (zip_int64_t i = 0; i < count; ++i) {
                    const char* name = zip_get_name(inner, zip_uint64_t(i), 0);
                    listed[std::size_t(i)].name = name != nullptr ? name : "";
                    names.emplace(LowerCase(listed[std::size_t(i)].name), std::size_t(i));
                }
            } catch (const std::bad_alloc&) {
                count = -1;
            }
        }
        if (inner != nullptr)
            zip_discard(inner);
        if (count < 0 || count > kMaxEntries) {
            listed.clear();
            names.clear();
            unlocked.clear();  // not an archive we can read: the pack fails
        }
    }
    {
        std::lock_guard<std::mutex> hold(mutex);
        if (ok && !unlocked.empty()) {
            plain = std::move(unlocked);
            slots = std::move(listed);
            index = std::move(names);
            lock = Lock::Open;
        } else {
            lock = Lock::Failed;
        }
    }
    changed.notify_all();
}

void hgePackSet::Pack::Work() {
    zip_t* inner = nullptr;
    std::unique_lock<std::mutex> hold(mutex);
    ++active;
    if (lock == Lock::Open && nextToRead < slots.size()) {
        ++readers;
        hold.unlock();
        inner = OpenInner(plain);
        hold.lock();
        if (inner == nullptr && --readers == 0) {
            // No worker can read the archive (no memory): what is left fails, rather than
            // leaving its readers waiting.
            for (; nextToRead < slots.size(); ++nextToRead)
                slots[nextToRead].read = slots[nextToRead].failed = true;
            std::vector<unsigned char>().swap(plain);
            changed.notify_all();
        }
    }
    // Reading out first, in archive order (the load order), then the decoders' work.
    while (!stopping) {
        if (inner != nullptr && nextToRead < slots.size()) {
            const std::size_t s = nextToRead++;
            hold.unlock();
            std::vector<unsigned char> bytes;
            const bool ok = ReadInner(inner, zip_uint64_t(s), &bytes);
            hold.lock();
            slots[s].bytes = std::move(bytes);
            slots[s].failed = !ok;
            slots[s].read = true;
            QueueIfWanted(s);
            changed.notify_all();
            continue;
        }
        if (inner != nullptr) {
            zip_discard(inner);
            inner = nullptr;
            // The last reader lets the unlocked archive go: every entry is out of it now.
            if (--readers == 0)
                std::vector<unsigned char>().swap(plain);
        }
        if (decodeQueue.empty())
            break;
        // The largest first: the long music decodes start at once and end with the rest,
        // rather than last and alone.
        std::size_t pick = 0;
        for (std::size_t q = 1; q < decodeQueue.size(); ++q)
            if (slots[decodeQueue[q]].bytes.size() > slots[decodeQueue[pick]].bytes.size())
                pick = q;
        const std::size_t s = decodeQueue[pick];
        decodeQueue[pick] = decodeQueue.back();
        decodeQueue.pop_back();
        Slot& slot = slots[s];
        slot.queued = false;
        const hgePackDecoder* decoder = DecoderFor(slot);
        if (decoder == nullptr) {  // stopped since it was queued
            changed.notify_all();
            continue;
        }
        slot.decoding = true;
        slot.decodingKind = decoder->kind;
        const hgePackDecoder d = *decoder;
        hold.unlock();
        hgeDecodedPtr made = d.decode(slot.bytes.data(), slot.bytes.size());
        hold.lock();
        slot.decoding = false;
        if (made) {
            slot.decoded = std::move(made);
            slot.decodedKind = d.kind;
            if (!d.keepBytes) {
                std::vector<unsigned char>().swap(slot.bytes);
                slot.dropped = true;
            }
        }
        changed.notify_all();
    }
    if (inner != nullptr) {
        zip_discard(inner);
        if (--readers == 0)
            std::vector<unsigned char>().swap(plain);
    }
    --active;
    hold.unlock();
    changed.notify_all();
}

std::size_t hgePackSet::Pack::StartWorkers(std::size_t count) {
    std::size_t started = 0;
    for (; started < count; ++started) {
        try {
            workers.emplace_back([this] {
                YieldToTheWindow();
                Work();
            });
        } catch (...) {
            break;  // no more threads: the ones running do the work
        }
    }
    return started;
}

void hgePackSet::Pack::Stop() {
    {
        std::lock_guard<std::mutex> hold(mutex);
        stopping = true;
    }
    for (std::thread& w : workers)
        if (w.joinable())
            w.join();
    workers.clear();
}

bool hgePackSet::Pack::ReadAgain(std::size_t s, std::vector<unsigned char>* data) {
    if (IdentityOf(filename.c_str()) != identity)
        return false;  // rewritten since: its entries may lie elsewhere now
    int error = 0;
    zip_t* archive = zip_open(filename.c_str(), ZIP_RDONLY, &error);
    if (archive == nullptr)
        return false;
    std::vector<unsigned char> unlocked;
    const bool ok = UnlockFile(archive, password, &unlocked);
    zip_discard(archive);
    zip_t* inner = ok ? OpenInner(unlocked) : nullptr;
    if (inner == nullptr)
        return false;
    const bool read = ReadInner(inner, zip_uint64_t(s), data);
    zip_discard(inner);
    return read;
}

std::string hgePackEntryName(const std::string& name) {
    std::string entry = name;
    for (char& c : entry) {
        if (c == '\\')
            c = '/';
    }
    while (entry.size() >= 2 && entry[0] == '.' && entry[1] == '/') entry.erase(0, 2);
    return entry;
}

bool hgeHasExtension(const std::string& name, const char* extension) {
    const std::string tail = LowerCase(extension);
    return name.size() >= tail.size() && LowerCase(name.substr(name.size() - tail.size())) == tail;
}

hgePackSet::hgePackSet() = default;

hgePackSet::~hgePackSet() {
    RemoveAll();
}

std::shared_ptr<hgePackSet::Pack> hgePackSet::Open(const char* filename, const char* password) {
    if (filename == nullptr || *filename == 0)
        return nullptr;
    std::string identity = IdentityOf(filename);
    if (identity.empty())
        return nullptr;
    int error = 0;
    zip_t* archive = zip_open(filename, ZIP_RDONLY, &error);
    if (archive == nullptr)
        return nullptr;
    std::shared_ptr<Pack> pack;
    try {
        pack = std::make_shared<Pack>();
        pack->filename = filename;
        pack->password = password != nullptr ? password : "";
        pack->identity = identity;
        std::lock_guard<std::mutex> hold(decodersMutex_);
        if (decoders_)
            pack->decoders = *decoders_;
    } catch (const std::bad_alloc&) {
        zip_discard(archive);
        return nullptr;
    }
    Pack* p = pack.get();
    std::unique_lock<std::mutex> hold(p->mutex);
    try {
        p->workers.emplace_back([p, archive] {
            YieldToTheWindow();
            p->Unlock(archive);
            {
                std::lock_guard<std::mutex> again(p->mutex);
                if (p->lock == Pack::Lock::Open && !p->stopping)
                    p->StartWorkers(WorkerCount() - 1);
            }
            p->Work();
        });
    } catch (...) {
        // No thread to be had: unlock and read every entry out on this thread.
        hold.unlock();
        p->Unlock(archive);
        p->Work();
    }
    return pack;
}

void hgePackSet::Prepare(const char* filename, const char* password) {
    std::shared_ptr<Pack> pack = Open(filename, password);
    if (pack == nullptr)
        return;
    try {
        prepared_.push_back(std::move(pack));
    } catch (const std::bad_alloc&) {
        pack->Stop();
    }
}

bool hgePackSet::Attach(const char* filename, const char* password) {
    if (filename == nullptr || *filename == 0)
        return false;
    const std::string secret = password != nullptr ? password : "";
    std::shared_ptr<Pack> pack;
    for (auto it = prepared_.begin(); it != prepared_.end(); ++it) {
        if ((*it)->filename != filename || (*it)->password != secret)
            continue;
        std::shared_ptr<Pack> found = std::move(*it);
        prepared_.erase(it);
        // A file changed since it was prepared is opened afresh.
        if (found->identity == IdentityOf(filename))
            pack = std::move(found);
        else
            found->Stop();
        break;
    }
    if (pack == nullptr)
        pack = Open(filename, password);
    if (pack == nullptr)
        return false;
    try {
        packs_.push_back(pack);
    } catch (const std::bad_alloc&) {
        pack->Stop();
        return false;
    }
    return true;
}

void hgePackSet::RemoveAll() {
    for (auto* list : {&packs_, &prepared_}) {
        for (const std::shared_ptr<Pack>& pack : *list) pack->Stop();
        list->clear();
    }
}

void hgePackSet::AddDecoder(const hgePackDecoder& decoder) {
    StopDecoder(decoder.kind);
    {
        std::lock_guard<std::mutex> hold(decodersMutex_);
        if (!decoders_)
            decoders_ = std::make_shared<std::vector<hgePackDecoder>>();
        decoders_->push_back(decoder);
    }
    for (auto* list : {&packs_, &prepared_}) {
        for (const std::shared_ptr<Pack>& pack : *list) {
            std::lock_guard<std::mutex> hold(pack->mutex);
            if (pack->stopping)
                continue;
            pack->decoders.push_back(decoder);
            const std::size_t queued = pack->decodeQueue.size();
            for (std::size_t s = 0; s < pack->slots.size(); ++s)
                if (pack->slots[s].read)
                    pack->QueueIfWanted(s);
            const std::size_t added = pack->decodeQueue.size() - queued;
            // Workers still reading out take the queue on when they are done; the rest need
            // workers of their own.
            if (added > 0 && pack->StartWorkers(std::min<std::size_t>(added, WorkerCount())) == 0 &&
                pack->active == 0) {
                // No worker to decode them: they stay as bytes, for the loads to decode.
                for (std::size_t q : pack->decodeQueue) pack->slots[q].queued = false;
                pack->decodeQueue.clear();
            }
        }
    }
}

void hgePackSet::StopDecoder(int kind) {
    {
        std::lock_guard<std::mutex> hold(decodersMutex_);
        if (decoders_) {
            auto& list = *decoders_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [kind](const hgePackDecoder& d) { return d.kind == kind; }),
                       list.end());
        }
    }
    for (auto* list : {&packs_, &prepared_}) {
        for (const std::shared_ptr<Pack>& pack : *list) {
            std::unique_lock<std::mutex> hold(pack->mutex);
            auto& own = pack->decoders;
            own.erase(std::remove_if(own.begin(), own.end(),
                                     [kind](const hgePackDecoder& d) { return d.kind == kind; }),
                      own.end());
            // A decoder already running finishes before this returns.
            pack->changed.wait(hold, [&] {
                for (const Pack::Slot& slot : pack->slots)
                    if (slot.decoding && slot.decodingKind == kind)
                        return false;
                return true;
            });
        }
    }
}

bool hgePackSet::Read(const std::string& name, std::vector<unsigned char>* data, bool* found) {
    *found = false;
    const std::string key = LowerCase(hgePackEntryName(name));
    for (const std::shared_ptr<Pack>& pack : packs_) {
        std::unique_lock<std::mutex> hold(pack->mutex);
        pack->WaitUnlocked(hold);
        if (pack->lock == Pack::Lock::Failed) {
            // A pack that cannot be unlocked hides what it holds: it answers every name, so
            // nothing outside it stands in for its files.
            *found = true;
            return false;
        }
        auto at = pack->index.find(key);
        if (at == pack->index.end())
            continue;
        *found = true;
        const std::size_t s = at->second;
        Pack::Slot& slot = pack->slots[s];
        pack->changed.wait(hold, [&] { return pack->Settled(slot) || pack->stopping; });
        if (!slot.read || slot.failed)
            return false;
        if (slot.dropped) {
            hold.unlock();
            return pack->ReadAgain(s, data);
        }
        try {
            *data = slot.bytes;
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    return false;
}

hgeDecodedPtr hgePackSet::TakeDecoded(const std::string& name, int kind) {
    const std::string key = LowerCase(hgePackEntryName(name));
    for (const std::shared_ptr<Pack>& pack : packs_) {
        std::unique_lock<std::mutex> hold(pack->mutex);
        pack->WaitUnlocked(hold);
        if (pack->lock == Pack::Lock::Failed)
            break;
        auto at = pack->index.find(key);
        if (at == pack->index.end())
            continue;
        Pack::Slot& slot = pack->slots[at->second];
        pack->changed.wait(hold, [&] { return pack->Settled(slot) || pack->stopping; });
        if (slot.decoded && slot.decodedKind == kind)
            return std::move(slot.decoded);
        break;
    }
    return hgeDecodedPtr(nullptr, NoRelease);
}
