// The replay file's writer and its reader, which trusts nothing it reads.
#include "app/replay_file.h"

#include <cmath>
#include <cstring>

#include "persist/lzhuf.h"

namespace {

// The file starts with this magic, a 16-bit format number, the header's fields and the packed
// frame stream, and ends with a 64-bit sum of the bytes before it. Nothing in the file names its
// fields, so EncodeReplay and DecodeReplay must go through them in the same order and widths; a
// change to one side needs the same change to the other, and a new format number.
constexpr char kMagic[] = "KOSMAR-REPLAY\n";  // 14 bytes, the zero not written
constexpr std::size_t kMagicBytes = sizeof(kMagic) - 1;
// 2: the engine's generator as a whole state, and what a carried start's save does not keep.
// Form 2 is the file without assists; form 3 adds the assists' record after the carried state.
// The reader takes both; the writer writes 2 whenever no assist is on.
constexpr uint16_t kFormat = 2;
constexpr uint16_t kFormatWithAssists = 3;
// The assists' record: the pace in percent, then a byte of switches.
constexpr uint32_t kAssistFreeEnergy = 1, kAssistHalfDamage = 2, kAssistRepair = 4;
// 1 | 2 | 4 = 7; the reader refuses a switches byte with any bit outside this mask.
constexpr uint32_t kAssistSwitches = kAssistFreeEnergy | kAssistHalfDamage | kAssistRepair;
// Bounds the game version and the rules' identity on both sides; it must stay below 256, since a
// text's length is written in one byte.
constexpr std::size_t kMaxText = 64;
constexpr std::size_t kMaxAreaName = 16;
constexpr int32_t kLastSector = 99;
// The input every frame stream starts from: the game's frame time, the pointer in the corner.
constexpr float kFirstDelta = 0.02f;
// Beyond these a pointer position or a frame time is damage, not input.
constexpr float kMaxCoordinate = 100000.0f;
constexpr float kMaxDelta = 10.0f;
// The frame stream is packed with the save lines' compressor under this tag. Unpacked it may
// not pass this: a few bytes a frame is the rule, 16 MiB is hours of the busiest input.
constexpr char kPackTag[] = "KRF1";
constexpr std::size_t kMaxStreamBytes = 16u << 20;

// The bits of a frame record's first byte; 0 alone starts a run of quiet frames.
constexpr uint8_t kKeyFollows = 0x10, kCharFollows = 0x20, kHeldFollow = 0x40, kExtraFollows = 0x80;
// A coordinate's two bits: unchanged, a whole step of -127..127, a whole position, or any float
// as the difference of its bits from the one before (a pointer scaled to a window of another
// size moves by fractions, and its bits change by less than a float's width).
enum COORD : uint8_t { COORD_SAME = 0, COORD_STEP = 1, COORD_WHOLE = 2, COORD_BITS = 3 };
// The extra byte's bits: a new frame time (as a change of its bits), the pointer over the window
// or not.
constexpr uint8_t kDeltaFollows = 0x01, kOverToggles = 0x02;

// 64-bit FNV-1a: XOR the byte in, then multiply, with the product wrapping modulo 2^64. Empty
// input gives the starting constant. The loop takes unsigned bytes because a negative char would
// be sign-extended and change the high bits of the sum on platforms where char is signed.
uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 0xCBF29CE484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001B3ULL;
    }
    return h;
}

// Appends values to one string, low byte first whatever the machine's own order, so a file reads
// the same everywhere. It checks no lengths or ranges: the callers do that before they write.
class WRITER {
  public:
    // Keeps the low byte only, which lets U16 and Varint pass wider values without masking them
    // first.
    void U8(uint32_t v) { out_ += static_cast<char>(v & 0xFF); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void U64(uint64_t v) {
        U32(static_cast<uint32_t>(v));
        U32(static_cast<uint32_t>(v >> 32));
    }
    // Written as the float's bits, so the value comes back exactly, with no rounding through text.
    void F32(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        U32(bits);
    }
    // Seven bits a byte, lowest first, with the top bit set while more follow. 300 is written as
    // AC 02: its low seven bits are 0x2C, plus 0x80, then 300 >> 7 = 2. Values below 128 take one
    // byte, the largest take five.
    void Varint(uint32_t v) {
        while (v >= 0x80) {
            U8((v & 0x7F) | 0x80);
            v >>= 7;
        }
        U8(v);
    }
    // The length goes in one byte, so s must be at most 255 bytes long; the callers hold it to 100
    // or less.
    void Text(std::string_view s) {
        U8(static_cast<uint32_t>(s.size()));
        out_ += s;
    }
    // Raw bytes without a length: the caller writes the size first where the reader cannot know
    // it.
    void Bytes(std::string_view s) { out_ += s; }
    std::string& Out() { return out_; }

  private:
    std::string out_;
};

// Every read is checked against the bytes left; after the first failure every read fails.
class READER {
  public:
    explicit READER(std::string_view bytes) : in_(bytes) {}
    bool Ok() const { return ok_; }
    // Lets a caller mark well-formed bytes with an impossible meaning as failed, so that its next
    // Ok() check catches them.
    void Fail() { ok_ = false; }
    // False after a failure too, so one call tests both that the reads succeeded and that no bytes
    // are left over.
    bool AtEnd() const { return ok_ && pos_ == in_.size(); }
    // pos_ never passes the end, so this subtraction cannot wrap.
    std::size_t Left() const { return in_.size() - pos_; }

    // Returns 0 on failure, which is also a valid byte: callers must ask Ok() before they rely on
    // a value. Loops over a count that failed to read therefore run zero times.
    uint32_t U8() {
        if (!ok_ || pos_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<unsigned char>(in_[pos_++]);
    }
    uint32_t U16() {
        // The low byte is read in its own statement because C++ does not fix the order in which
        // the two sides of | are evaluated; with both reads in one expression the bytes could come
        // out swapped. U32 and U64 do the same.
        uint32_t a = U8();
        return a | (U8() << 8);
    }
    uint32_t U32() {
        uint32_t a = U16();
        return a | (U16() << 16);
    }
    uint64_t U64() {
        uint64_t a = U32();
        // Widened before the shift, since shifting a 32-bit value by 32 is undefined.
        return a | (static_cast<uint64_t>(U32()) << 32);
    }
    float F32() {
        uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    }
    // The inverse of WRITER::Varint: AC 02 gives 0x2C | (2 << 7) = 300. A failure on the way gives
    // 0, not the part read so far.
    uint32_t Varint() {
        uint32_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            uint32_t b = U8();
            // The fifth byte has room for bits 28 to 31 only. A larger value here also covers a
            // set continuation bit, so a sixth byte is never read.
            if (shift == 28 && b > 0x0F)
                ok_ = false;  // more than 32 bits
            v |= (b & 0x7F) << shift;
            if ((b & 0x80) == 0 || !ok_)
                return ok_ ? v : 0;
        }
        ok_ = false;
        return 0;
    }
    // The view points into the reader's input and is valid only as long as that buffer; callers
    // that keep the bytes copy them. On failure it is empty and the position stays put. Comparing
    // n with Left(), and not pos_ + n with the size, avoids an overflow for a huge n.
    std::string_view Bytes(std::size_t n) {
        if (!ok_ || n > Left()) {
            ok_ = false;
            return {};
        }
        std::string_view s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }
    std::string Text(std::size_t maxLength) {
        std::size_t n = U8();
        // Failing before Bytes is called makes it return nothing, so an overlong text gives an
        // empty string and a failed reader.
        if (n > maxLength)
            ok_ = false;
        return std::string(Bytes(n));
    }

  private:
    std::string_view in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

// memcpy is the defined way to look at a float's bits; a cast pointer would break the aliasing
// rules.
uint32_t BitsOf(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

float FloatOf(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// The change of a float's bits, zigzagged so that small changes either way are small numbers.
uint32_t BitsChange(float before, float now) {
    // Unsigned subtraction wraps, so a step down is a number near 2^32; the zigzag then folds it
    // to a small one. One bit pattern up gives d = 1 and the result 2; one down gives d =
    // 0xFFFFFFFF and the result 1.
    const uint32_t d = BitsOf(now) - BitsOf(before);
    return (d << 1) ^ (0u - (d >> 31));
}

// Undoes BitsChange: the lowest bit holds the sign, the rest the size. A change of 2 gives d = 1,
// a change of 1 gives d = 0xFFFFFFFF, and the wrapping addition takes that as one down. The result
// can be any bit pattern, infinity and NaN included, so the callers check it.
float ApplyBitsChange(float before, uint32_t change) {
    const uint32_t d = (change >> 1) ^ (0u - (change & 1));
    return FloatOf(BitsOf(before) + d);
}

// The limit keeps a whole position inside int16_t. NaN fails the first test, as it equals nothing,
// and infinity fails the second; both are then written as bits.
bool Whole(float v) {
    return v == std::floor(v) && std::fabs(v) <= 32767.0f;
}

// The mode must come from CoordinateMode for the same two values: the casts to int8_t and int16_t
// rely on the ranges it has checked. COORD_SAME writes nothing, as the head byte already says it.
void WriteCoordinate(WRITER& w, COORD mode, float before, float now) {
    if (mode == COORD_STEP)
        w.U8(static_cast<uint32_t>(static_cast<int8_t>(now - before)));
    else if (mode == COORD_WHOLE)
        w.U16(static_cast<uint32_t>(static_cast<int16_t>(now)));
    else if (mode == COORD_BITS)
        w.Varint(BitsChange(before, now));
}

// Picks the first form that fits. From 100, a move to 103 is a step (one byte), to 400 a whole
// position (two bytes), and to 100.5 a change of bits (three bytes, as the zigzagged difference is
// 0x20000).
COORD CoordinateMode(float before, float now) {
    if (BitsOf(before) == BitsOf(now))
        return COORD_SAME;
    if (Whole(before) && Whole(now) && std::fabs(now - before) <= 127.0f)
        return COORD_STEP;
    if (Whole(now))
        return COORD_WHOLE;
    return COORD_BITS;
}

// The inverse of WriteCoordinate; mode is two bits of the head byte, so the default case is
// COORD_BITS. On false *now may already hold a bad value, and the caller drops the frame.
bool ReadCoordinate(READER& r, uint8_t mode, float before, float* now) {
    switch (mode) {
        case COORD_SAME:
            *now = before;
            return true;
        case COORD_STEP:
            // The writer uses a step only from a whole position, so a step from any other is
            // damage.
            if (!Whole(before))
                return false;
            *now = before + static_cast<float>(static_cast<int8_t>(r.U8()));
            return r.Ok();
        case COORD_WHOLE:
            *now = static_cast<float>(static_cast<int16_t>(r.U16()));
            return r.Ok();
        default:
            *now = ApplyBitsChange(before, r.Varint());
            return r.Ok() && std::isfinite(*now) && std::fabs(*now) <= kMaxCoordinate;
    }
}

// The frame before the first one, for both the encoder and the decoder. The stream holds only
// changes from it, so another starting value would shift the meaning of files already written.
hgeFrameCodes FirstInput() {
    hgeFrameCodes in;
    in.delta = kFirstDelta;
    return in;
}

// Applied to a decoded frame before it is kept. A frame time of 0 passes; a negative one, or one
// of 10 or more, does not. A key or character must fit the one byte it is written in.
bool ValidInput(const hgeFrameCodes& in) {
    return std::isfinite(in.delta) && in.delta >= 0 && in.delta < kMaxDelta &&
           std::isfinite(in.mouseX) && std::isfinite(in.mouseY) &&
           std::fabs(in.mouseX) <= kMaxCoordinate && std::fabs(in.mouseY) <= kMaxCoordinate &&
           in.key >= 0 && in.key <= 0xFF && in.character >= 0 && in.character <= 0xFF;
}

// Returns false so that a failed check can report, clear the result and leave in one statement.
// Either pointer may be null here, though DecodeReplay itself needs a replay to write to; only its
// why may be null.
bool Refuse(std::string* why, const std::string& text, REPLAY_FILE* replay) {
    if (why != nullptr)
        *why = text;
    if (replay != nullptr)
        *replay = REPLAY_FILE{};
    return false;
}

// Used when writing and when reading, so a name the reader would refuse is never written. A zero
// byte is refused because the length is stored apart and the string could otherwise carry one in
// its middle.
bool ValidName(const std::string& name) {
    return !name.empty() && name.size() <= REPLAY_MAX_NAME && name.find('\0') == std::string::npos;
}

// The first word says the kind (3, the default's 31 words) and the place in the words.
bool ValidLibraryState(std::string_view state) {
    if (state.size() != REPLAY_LIBRARY_STATE_BYTES)
        return false;
    const int32_t head = static_cast<int32_t>(READER(state).U32());
    // The place is head / 5 and must be 0 to 30: a head of 3 is place 0 and 153 is place 30, while
    // 158 would be place 31, past the last word.
    return head >= 0 && head % 5 == 3 && head / 5 < 31;
}

// Floats the game could hold; the values themselves are the rules' business.
bool Finite(float v) {
    return std::isfinite(v);
}

// Writes in the order ReadCarried reads. It can return false with part of the record already in w,
// so the caller must then throw the whole output away, as EncodeReplay does.
bool WriteCarried(WRITER& w, const REPLAY_CARRIED& c) {
    if (c.items.size() > REPLAY_MAX_CARRIED_ITEMS || c.earned.size() > REPLAY_MAX_EARNED ||
        c.itemSequence < 0 || c.itemSequence > REPLAY_MAX_ITEM_SEQUENCE || !Finite(c.armor) ||
        !Finite(c.construction) || !Finite(c.energy))
        return false;
    w.U32(static_cast<uint32_t>(c.itemSequence));
    w.F32(c.armor);
    w.F32(c.construction);
    w.F32(c.energy);
    w.U16(static_cast<uint32_t>(c.items.size()));
    for (const REPLAY_CARRIED_ITEM& item : c.items) {
        if (!ValidName(item.listName) || !ValidName(item.name) || !Finite(item.valueA) ||
            !Finite(item.valueB) || !Finite(item.repairValue))
            return false;
        w.Text(item.listName);
        w.Text(item.name);
        w.F32(item.valueA);
        w.F32(item.valueB);
        w.F32(item.repairValue);
    }
    w.U16(static_cast<uint32_t>(c.earned.size()));
    for (const REPLAY_EARNED& e : c.earned) {
        if (!ValidName(e.name) || !Finite(e.value))
            return false;
        w.Text(e.name);
        w.F32(e.value);
    }
    return true;
}

// Expects *c to be empty, since it appends to both lists. On false *c may be partly filled;
// DecodeReplay reads into a local and discards it.
bool ReadCarried(READER& r, REPLAY_CARRIED* c) {
    c->itemSequence = static_cast<int32_t>(r.U32());
    c->armor = r.F32();
    c->construction = r.F32();
    c->energy = r.F32();
    if (!r.Ok() || c->itemSequence < 0 || c->itemSequence > REPLAY_MAX_ITEM_SEQUENCE ||
        !Finite(c->armor) || !Finite(c->construction) || !Finite(c->energy))
        return false;
    const uint32_t items = r.U16();
    // The count is held to its limit before the loop, so a damaged one cannot make the list grow
    // without bound.
    if (!r.Ok() || items > REPLAY_MAX_CARRIED_ITEMS)
        return false;
    for (uint32_t k = 0; k < items && r.Ok(); ++k) {
        REPLAY_CARRIED_ITEM item;
        item.listName = r.Text(REPLAY_MAX_NAME);
        item.name = r.Text(REPLAY_MAX_NAME);
        item.valueA = r.F32();
        item.valueB = r.F32();
        item.repairValue = r.F32();
        if (!r.Ok() || !ValidName(item.listName) || !ValidName(item.name) || !Finite(item.valueA) ||
            !Finite(item.valueB) || !Finite(item.repairValue))
            return false;
        c->items.push_back(std::move(item));
    }
    const uint32_t earned = r.U16();
    if (!r.Ok() || earned > REPLAY_MAX_EARNED)
        return false;
    for (uint32_t k = 0; k < earned && r.Ok(); ++k) {
        REPLAY_EARNED e;
        e.name = r.Text(REPLAY_MAX_NAME);
        e.value = r.F32();
        if (!r.Ok() || !ValidName(e.name) || !Finite(e.value))
            return false;
        c->earned.push_back(std::move(e));
    }
    return r.Ok();
}

}  // namespace

// Writes each frame as its difference from the one before. A record is a head byte (X's mode in
// bits 0 and 1, Y's in bits 2 and 3, then the flags) followed by the parts it announces, in a
// fixed order. A pointer moving by +3 and -2 with nothing else changed is 05 03 FE.
std::string EncodeReplayFrames(const std::vector<hgeFrameCodes>& frames) {
    WRITER w;
    hgeFrameCodes before = FirstInput();
    uint32_t quiet = 0;
    // A run is 0 and then its length: 200 quiet frames become 00 C8 01. It must be flushed before
    // the next full record, or the frames would change order, and once more after the loop, or a
    // quiet end would be lost.
    auto flushQuiet = [&] {
        if (quiet == 0)
            return;
        w.U8(0);
        w.Varint(quiet);
        quiet = 0;
    };
    for (const hgeFrameCodes& now : frames) {
        COORD mx = CoordinateMode(before.mouseX, now.mouseX);
        COORD my = CoordinateMode(before.mouseY, now.mouseY);
        // Held keys are stored as the ones that changed, so a key kept down costs nothing after
        // the frame that pressed it.
        const std::bitset<hgeKey::Count> toggled = before.held ^ now.held;
        uint8_t extra = 0;
        // Compared as bits, like the coordinates, because the change is written as a difference of
        // bits.
        if (BitsOf(before.delta) != BitsOf(now.delta))
            extra |= kDeltaFollows;
        if (before.mouseOver != now.mouseOver)
            extra |= kOverToggles;
        uint8_t head = static_cast<uint8_t>(mx | (my << 2));
        // Key and character belong to one frame: they are tested against 0, not against the frame
        // before, so the same key in two frames running is written twice.
        if (now.key != 0)
            head |= kKeyFollows;
        if (now.character != 0)
            head |= kCharFollows;
        if (toggled.any())
            head |= kHeldFollow;
        if (extra != 0)
            head |= kExtraFollows;
        // Same pointer, no key or character, the same held keys and no extra: the frame equals the
        // one before it apart from key and character, which are 0.
        if (head == 0) {
            ++quiet;
            before = now;
            continue;
        }
        flushQuiet();
        w.U8(head);
        WriteCoordinate(w, mx, before.mouseX, now.mouseX);
        WriteCoordinate(w, my, before.mouseY, now.mouseY);
        if (head & kKeyFollows)
            w.U8(static_cast<uint32_t>(now.key));
        if (head & kCharFollows)
            w.U8(static_cast<uint32_t>(now.character));
        if (head & kHeldFollow) {
            // 1..256 keys, the count written less one.
            w.U8(static_cast<uint32_t>(toggled.count() - 1));
            for (int k = 0; k < hgeKey::Count; ++k)
                if (toggled[k])
                    w.U8(static_cast<uint32_t>(k));
        }
        if (head & kExtraFollows) {
            w.U8(extra);
            if (extra & kDeltaFollows)
                w.Varint(BitsChange(before.delta, now.delta));
        }
        before = now;
    }
    flushQuiet();
    return std::move(w.Out());
}

// Reads back what EncodeReplayFrames wrote. Whatever goes wrong breaks out of the loop before the
// frame is added, so the one check after the loop sees too few frames and clears the list. A count
// of 0 succeeds only with no bytes at all.
bool DecodeReplayFrames(std::string_view bytes, uint32_t count,
                        std::vector<hgeFrameCodes>* frames) {
    frames->clear();
    if (count > REPLAY_MAX_FRAMES)
        return false;
    READER r(bytes);
    hgeFrameCodes before = FirstInput();
    while (frames->size() < count) {
        const uint8_t head = static_cast<uint8_t>(r.U8());
        if (!r.Ok())
            break;
        hgeFrameCodes now = before;
        // A key or character lasts one frame; the rest of the input carries over until a record
        // changes it.
        now.key = 0;
        now.character = 0;
        if (head == 0) {
            const uint32_t run = r.Varint();
            // A run past the wanted count is refused before the insert, so a few bytes cannot
            // demand billions of frames. The loop's condition keeps the subtraction from wrapping.
            if (!r.Ok() || run == 0 || run > count - frames->size())
                break;
            // No ValidInput here: the repeated input is the starting one or has already passed the
            // check.
            frames->insert(frames->end(), run, now);
            before = now;
            continue;
        }
        // X before Y, as written; && keeps that order and stops at the first failure.
        if (!ReadCoordinate(r, head & 3, before.mouseX, &now.mouseX) ||
            !ReadCoordinate(r, (head >> 2) & 3, before.mouseY, &now.mouseY))
            break;
        if (head & kKeyFollows) {
            now.key = static_cast<int>(r.U8());
            // The writer sets the flag only for a key other than 0, so a 0 here is damage, or the
            // 0 of a failed read.
            if (now.key == 0)
                break;
        }
        if (head & kCharFollows) {
            now.character = static_cast<int>(r.U8());
            if (now.character == 0)
                break;
        }
        if (head & kHeldFollow) {
            const uint32_t n = r.U8() + 1;
            std::bitset<hgeKey::Count> toggled;
            for (uint32_t k = 0; k < n && r.Ok(); ++k) {
                const uint32_t key = r.U8();
                if (toggled[key])
                    r.Fail();  // the same key twice: never written by the game
                toggled[key] = true;
            }
            // XOR applies the change both ways: a listed key that was up goes down, and one that
            // was down comes up.
            now.held ^= toggled;
        }
        if (head & kExtraFollows) {
            const uint8_t extra = static_cast<uint8_t>(r.U8());
            // The writer leaves the extra byte out when it would be 0 and uses two of its bits;
            // anything else is refused.
            if (extra == 0 || (extra & ~(kDeltaFollows | kOverToggles)) != 0)
                break;
            if (extra & kDeltaFollows)
                now.delta = ApplyBitsChange(before.delta, r.Varint());
            if (extra & kOverToggles)
                now.mouseOver = !now.mouseOver;
        }
        // Checks the reads of this record together with the values they gave, before the frame
        // becomes the base for the next one.
        if (!r.Ok() || !ValidInput(now))
            break;
        frames->push_back(now);
        before = now;
    }
    // Bytes left over after the last frame are damage as well.
    if (frames->size() != count || !r.AtEnd()) {
        frames->clear();
        return false;
    }
    return true;
}

// Checks as it writes and returns an empty string at the first value out of bounds; the
// half-written output goes away with the local writer. The limits match those in DecodeReplay, so
// a change to one belongs in both.
std::string EncodeReplay(const REPLAY_FILE& replay) {
    if (replay.frames.size() > REPLAY_MAX_FRAMES || replay.save.size() > REPLAY_MAX_SAVE_BYTES ||
        replay.gameVersion.empty() || replay.gameVersion.size() > kMaxText ||
        replay.rulesIdentity.empty() || replay.rulesIdentity.size() > kMaxText ||
        replay.areaName.empty() || replay.areaName.size() > kMaxAreaName)
        return {};
    WRITER w;
    const hgeAssists& a = replay.assists;
    if (a.pace < kHgeSlowestPace || a.pace > 100 || a.pace % kHgePaceStep != 0)
        return {};
    w.Bytes(std::string_view(kMagic, kMagicBytes));
    // The format number is the only sign that an assists' record follows later, so this test and
    // the one that writes the record must agree.
    w.U16(a.AnyOn() ? kFormatWithAssists : kFormat);
    w.Text(replay.gameVersion);
    w.Text(replay.rulesIdentity);
    w.U8(static_cast<uint32_t>(replay.start));
    w.Text(replay.areaName);
    w.U8(static_cast<uint32_t>(replay.sectorNumber));
    // Either empty or exactly 128 bytes, so the length fits the single byte written next.
    if (!replay.libraryState.empty() && !ValidLibraryState(replay.libraryState))
        return {};
    w.U8(static_cast<uint32_t>(replay.libraryState.size()));
    w.Bytes(replay.libraryState);
    w.U32(replay.librarySeed);
    w.U64(replay.engineState);
    w.U32(static_cast<uint32_t>(replay.gameplayState));
    w.U32(static_cast<uint32_t>(replay.sceneryState));
    w.U32(static_cast<uint32_t>(replay.ambientState));
    w.F32(replay.frameCounter);
    // The number of lists is not written: the reader always takes REPLAY_DIALOG_SLOTS of them.
    if (replay.dialogStates.size() != REPLAY_DIALOG_SLOTS)
        return {};
    for (const std::vector<uint8_t>& states : replay.dialogStates) {
        if (states.size() > REPLAY_MAX_DIALOG_ITEMS)
            return {};
        w.U8(static_cast<uint32_t>(states.size()));
        for (uint8_t state : states) w.U8(state);
    }
    w.U32(static_cast<uint32_t>(replay.save.size()));
    w.Bytes(replay.save);
    if (replay.start == REPLAY_START_CARRIED) {
        if (!WriteCarried(w, replay.carried))
            return {};
    } else if (!(replay.carried == REPLAY_CARRIED{})) {
        // The carried state has a place in the file for one kind of start only; with another kind
        // it would be dropped silently, so the replay is refused instead.
        return {};
    }
    if (a.AnyOn()) {
        w.U8(static_cast<uint32_t>(a.pace));
        w.U8((a.freeEnergy ? kAssistFreeEnergy : 0) | (a.halfDamage ? kAssistHalfDamage : 0) |
             (a.repairBetween ? kAssistRepair : 0));
    }
    const std::string raw = EncodeReplayFrames(replay.frames);
    std::vector<uint8_t> packed;
    // The unpacked size is held to the limit the reader gives Expand, since a longer stream could
    // be written but not read back.
    if (raw.size() > kMaxStreamBytes ||
        !Compress(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()),
            REPLAY_MAX_FILE_BYTES, kPackTag, packed))
        return {};
    const std::string_view stream(reinterpret_cast<const char*>(packed.data()), packed.size());
    w.U32(static_cast<uint32_t>(replay.frames.size()));
    w.U32(static_cast<uint32_t>(stream.size()));
    w.Bytes(stream);
    // The sum is worked out before U64 appends it, so it covers everything from the magic to the
    // end of the stream and not itself.
    w.U64(Fnv1a(w.Out()));
    // Tested last so that the sum's 8 bytes count towards the limit.
    if (w.Out().size() > REPLAY_MAX_FILE_BYTES)
        return {};
    return std::move(w.Out());
}

// Works from the cheap and general checks to the costly ones: magic, size, format, sum, fields,
// rules, ranges and last the frames. The fields go into a local that is moved to *replay only once
// the frames have been read, which keeps a refusal from leaving half a replay.
bool DecodeReplay(std::string_view bytes, const std::string& gameVersion,
                  const std::string& rulesIdentity, REPLAY_FILE* replay, std::string* why) {
    *replay = REPLAY_FILE{};
    if (bytes.size() < kMagicBytes || bytes.substr(0, kMagicBytes) != kMagic)
        return Refuse(why, "This is not a Kosmar replay.", replay);
    if (bytes.size() > REPLAY_MAX_FILE_BYTES)
        return Refuse(why, "The replay is too large to be one of Kosmar's.", replay);
    // Runs to the end of the file, the sum's 8 bytes included; the stream's length check allows
    // for them.
    READER r(bytes.substr(kMagicBytes));
    const uint32_t format = r.U16();
    if (!r.Ok())
        return Refuse(why, "The replay is cut short.", replay);
    // The format is judged before the sum, so a file of another form gets a message about
    // versions, not one about damage.
    if (format < kFormat)
        return Refuse(why,
                      "The replay is written in an older form than this Kosmar " + gameVersion +
                          " reads; play it with the version that made it.",
                      replay);
    if (format != kFormat && format != kFormatWithAssists)
        return Refuse(why,
                      "The replay is written in a newer form than this Kosmar " + gameVersion +
                          " reads; play it with the version that made it.",
                      replay);
    // Everything after the magic and the format is checked whole before a field is believed.
    if (bytes.size() < kMagicBytes + 2 + 8)
        return Refuse(why, "The replay is cut short.", replay);
    // The sum is the last 8 bytes, outside the part it covers.
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    READER tail(bytes.substr(bytes.size() - 8));
    if (tail.U64() != Fnv1a(body))
        return Refuse(why, "The replay is damaged or cut short.", replay);

    REPLAY_FILE f;
    f.gameVersion = r.Text(kMaxText);
    f.rulesIdentity = r.Text(kMaxText);
    f.start = static_cast<int32_t>(r.U8());
    f.areaName = r.Text(kMaxAreaName);
    f.sectorNumber = static_cast<int32_t>(r.U8());
    f.libraryState = std::string(r.Bytes(r.U8()));
    f.librarySeed = r.U32();
    f.engineState = r.U64();
    if (!r.Ok() || (!f.libraryState.empty() && !ValidLibraryState(f.libraryState)))
        return Refuse(why, "The replay is damaged.", replay);
    f.gameplayState = static_cast<int32_t>(r.U32());
    f.sceneryState = static_cast<int32_t>(r.U32());
    f.ambientState = static_cast<int32_t>(r.U32());
    f.frameCounter = r.F32();
    for (std::size_t slot = 0; slot < REPLAY_DIALOG_SLOTS; ++slot) {
        const uint32_t n = r.U8();
        if (n > REPLAY_MAX_DIALOG_ITEMS)
            return Refuse(why, "The replay is damaged.", replay);
        std::vector<uint8_t> states;
        for (uint32_t k = 0; k < n; ++k) {
            // If the bytes run out, the reads give 0 and the counts after them are 0 too, so the
            // loops end; the Ok() check after the save's length then refuses the file.
            const uint32_t state = r.U8();
            if (state > REPLAY_MAX_ITEM_STATE)
                return Refuse(why, "The replay is damaged.", replay);
            states.push_back(static_cast<uint8_t>(state));
        }
        f.dialogStates.push_back(std::move(states));
    }
    const uint32_t saveBytes = r.U32();
    if (!r.Ok() || saveBytes > REPLAY_MAX_SAVE_BYTES)
        return Refuse(why, "The replay is damaged.", replay);
    f.save = std::string(r.Bytes(saveBytes));
    // The record is there for this start alone, matching the condition in EncodeReplay; reading it
    // for another start would take the bytes that follow for carried items.
    if (f.start == REPLAY_START_CARRIED && !ReadCarried(r, &f.carried))
        return Refuse(why, "The replay is damaged.", replay);
    if (format == kFormatWithAssists) {
        const uint32_t pace = r.U8();
        const uint32_t switches = r.U8();
        f.assists = {static_cast<int>(pace), (switches & kAssistFreeEnergy) != 0,
                     (switches & kAssistHalfDamage) != 0, (switches & kAssistRepair) != 0};
        // The newer form says an assist is on: a record of none is not one this game writes.
        if (!r.Ok() || pace < kHgeSlowestPace || pace > 100 || pace % kHgePaceStep != 0 ||
            (switches & ~kAssistSwitches) != 0 || !f.assists.AnyOn())
            return Refuse(why, "The replay is damaged.", replay);
    }
    const uint32_t frameCount = r.U32();
    const uint32_t streamBytes = r.U32();
    // The stream must fill exactly what is left before the sum, so no unexplained bytes can sit
    // between them. A replay without frames is refused too.
    if (!r.Ok() || frameCount == 0 || frameCount > REPLAY_MAX_FRAMES || streamBytes != r.Left() - 8)
        return Refuse(why, "The replay is damaged.", replay);
    const std::string_view stream = r.Bytes(streamBytes);
    if (!r.Ok())
        return Refuse(why, "The replay is damaged.", replay);

    if (f.gameVersion.empty() || f.rulesIdentity.empty())
        return Refuse(why, "The replay is damaged.", replay);
    // Both must match exactly, for playback feeds the recorded input to this build's own rules.
    if (f.gameVersion != gameVersion || f.rulesIdentity != rulesIdentity)
        return Refuse(why,
                      "The replay was made with Kosmar " + f.gameVersion +
                          ", whose rules differ from this Kosmar " + gameVersion +
                          "'s; it would not play the same game.",
                      replay);
    const bool validStart = f.start == REPLAY_START_NEW || f.start == REPLAY_START_CARRIED ||
                            f.start == REPLAY_START_SAVE;
    // A new run has no save, and the other two starts must have one; the test below refuses a
    // mismatch either way, as well as a new run that does not begin at sector 1.
    const bool needsSave = f.start != REPLAY_START_NEW;
    if (!validStart || f.areaName.empty() || f.sectorNumber < 1 || f.sectorNumber > kLastSector ||
        (f.start == REPLAY_START_NEW && f.sectorNumber != 1) || needsSave != !f.save.empty() ||
        !std::isfinite(f.frameCounter) || f.frameCounter < 0 || f.frameCounter > 1e7f)
        return Refuse(why, "The replay is damaged.", replay);
    std::vector<uint8_t> raw;
    // Unpacking waits until the header has passed, and its output is capped, as a small packed
    // stream can unpack to a very large one.
    if (!Expand(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stream.data()),
                                         stream.size()),
                kMaxStreamBytes, kPackTag, raw))
        return Refuse(why, "The replay's frames are damaged.", replay);
    // The frame count comes from the header and the frames from the stream; the two must agree
    // exactly.
    if (!DecodeReplayFrames(std::string_view(reinterpret_cast<const char*>(raw.data()), raw.size()),
                            frameCount, &f.frames))
        return Refuse(why, "The replay's frames are damaged.", replay);
    *replay = std::move(f);
    return true;
}
