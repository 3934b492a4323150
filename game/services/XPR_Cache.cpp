/*
 * Turns the advert model into bytes and back, with Base64 around them for storage. Encoding works
 * on a cleaned copy and writes a marker, a version and then nested counts of files, slots and
 * adverts. Decoding reads the same fields in the same order through a Reader whose first error
 * stops the loops, and finally checks the slot and letter rules. A list is handed out only when
 * all of that succeeded.
 */
#include "game/services/XPR_Cache.h"

#include <cstring>

#include "engine/platform/Base64.h"
#include "game/services/XPR_Feed.h"

namespace xpr {
namespace {

constexpr char kMagic[4] = {'X', 'P', 'R', 'C'};
constexpr size_t kMaxText = 1 << 16;  // no address or name of the feed comes near this

// These bit values are part of the stored layout, so changing one alters the meaning of data
// already saved. Together they add up to 63, the mask ReadAd checks against.
enum AdFlag : uint8_t {
    kCached = 1,
    kReady = 2,
    kInstalled = 4,
    kSelf = 8,
    kActive = 16,
    kDownloading = 32,
};

// Appends fields to one growing buffer; texts are a 32-bit length followed by their bytes, with no
// terminator.
class Writer {
public:
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) { little(v, 2); }
    void u32(uint32_t v) { little(v, 4); }
    void i32(int32_t v) { little(static_cast<uint32_t>(v), 4); }
    void i64(int64_t v) { little(static_cast<uint64_t>(v), 8); }
    void text(const std::string& s) {
        u32(static_cast<uint32_t>(s.size()));
        out_ += s;
    }
    void raw(const char* bytes, size_t n) { out_.append(bytes, n); }
    // Moves the buffer out, so it is the last call on a Writer.
    std::string take() { return std::move(out_); }

private:
    void little(uint64_t v, int bytes) {
        // Lowest byte first, whatever the machine's own order: the 16-bit value 0x0102 becomes the
        // bytes 02 01.
        for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    std::string out_;
};

// Every read checks what is left; the first failure sticks and names the field.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return in_.size() - at_; }
    void fail(const std::string& what) {
        // Later failures are usually consequences of the first, so only the first message and
        // position are kept.
        if (error_.empty()) error_ = what + " at byte " + std::to_string(at_);
    }

    uint64_t little(int bytes, const char* what) {
        // After a failure every number reads as 0 and nothing advances, so callers can read a run
        // of fields and check ok() once afterwards.
        if (!ok()) return 0;
        if (left() < static_cast<size_t>(bytes)) {
            fail(std::string("truncated ") + what);
            return 0;
        }
        uint64_t v = 0;
        // The cast to uint8_t comes first because char may be signed: a byte 0xFF would otherwise
        // widen to all ones and overwrite the higher bytes.
        for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(in_[at_ + i])) << (8 * i);
        at_ += static_cast<size_t>(bytes);
        return v;
    }
    uint8_t u8(const char* what) { return static_cast<uint8_t>(little(1, what)); }
    uint16_t u16(const char* what) { return static_cast<uint16_t>(little(2, what)); }
    uint32_t u32(const char* what) { return static_cast<uint32_t>(little(4, what)); }
    int32_t i32(const char* what) { return static_cast<int32_t>(u32(what)); }
    int64_t i64(const char* what) { return static_cast<int64_t>(little(8, what)); }

    // A count of records that each take at least `minBytes`: more than could fit is an error.
    uint32_t count(size_t minBytes, const char* what) {
        uint32_t n = u32(what);
        // The product is taken in 64 bits so a huge count cannot wrap around. With 100 bytes left,
        // 10 slots of at least 12 bytes need 120 and are refused before any are built.
        if (ok() && static_cast<uint64_t>(n) * minBytes > left()) fail(std::string("impossible ") + what);
        // A failed count is 0, so the caller's loop does not run.
        return ok() ? n : 0;
    }
    std::string text(const char* what) {
        uint32_t n = u32(what);
        if (!ok()) return "";
        // The length is checked before the copy, so a corrupt prefix cannot cause a large
        // allocation.
        if (n > kMaxText || n > left()) {
            fail(std::string("overlong ") + what);
            return "";
        }
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    bool magic() {
        // Compares at the start of the input rather than at at_, so this has to be the first read.
        if (left() < sizeof kMagic || std::memcmp(in_.data(), kMagic, sizeof kMagic) != 0) {
            fail("not cross-promotion data");
            return false;
        }
        at_ += sizeof kMagic;
        return true;
    }

private:
    std::string_view in_;
    size_t at_ = 0;
    std::string error_;
};

// Smallest encodings, for the count checks.
constexpr size_t kMinFile = 4;
// Slot number, rotation position and advert count: 12 bytes for a slot without adverts.
constexpr size_t kMinSlot = 4 + 4 + 4;
// Letter, file name length, flags, two times, three text lengths and texture id: 39 bytes when all
// four texts are empty. A field added to WriteAd has to be added here too.
constexpr size_t kMinAd = 2 + 4 + 1 + 8 + 8 + 4 + 4 + 4 + 4;

// The order and widths here must match ReadAd exactly, since the layout carries no field names;
// any change to them needs a new kCacheVersion.
void WriteAd(Writer& w, const AdData& ad) {
    w.u16(static_cast<uint16_t>(ad.slotChar));
    w.text(ad.fileName);
    uint8_t flags = (ad.isTextureFileCached ? kCached : 0) | (ad.isTextureReady ? kReady : 0) | (ad.isInstalled ? kInstalled : 0) |
                    (ad.isSelf ? kSelf : 0) | (ad.isActive ? kActive : 0) | (ad.isDownloading ? kDownloading : 0);
    w.u8(flags);
    w.i64(ad.lastUpdated);
    w.i64(ad.newUpdateTime);
    w.text(ad.imgUrl);
    w.text(ad.adUrl);
    w.text(ad.packageName);
    w.i32(ad.adTextureId);
}

AdData ReadAd(Reader& r) {
    AdData ad;
    ad.slotChar = static_cast<char16_t>(r.u16("letter"));
    ad.fileName = r.text("file name");
    uint8_t flags = r.u8("flags");
    // Bits 64 and 128 have no meaning in this version, so data that sets them is refused rather
    // than silently losing them.
    if (flags & ~uint8_t{63}) r.fail("unknown flags");
    ad.isTextureFileCached = flags & kCached;
    ad.isTextureReady = flags & kReady;
    ad.isInstalled = flags & kInstalled;
    ad.isSelf = flags & kSelf;
    ad.isActive = flags & kActive;
    ad.isDownloading = flags & kDownloading;
    ad.lastUpdated = r.i64("lastUpdated");
    ad.newUpdateTime = r.i64("newUpdateTime");
    ad.imgUrl = r.text("imgUrl");
    ad.adUrl = r.text("adUrl");
    ad.packageName = r.text("packageName");
    ad.adTextureId = r.i32("adTextureId");
    return ad;
}

}  // namespace

std::string SerializeAdvertList(const AdvertList& data) {
    Writer w;
    w.raw(kMagic, sizeof kMagic);
    w.u16(kCacheVersion);
    w.u32(static_cast<uint32_t>(data.size()));
    for (const AdJsonFileData& file : data) {
        w.u32(static_cast<uint32_t>(file.slotInts.size()));
        for (const AdSlotData& slot : file.slotInts) {
            w.i32(slot.slotInt);
            w.i32(slot.lastSlotId);
            w.u32(static_cast<uint32_t>(slot.advert.size()));
            for (const AdData& ad : slot.advert) WriteAd(w, ad);
        }
    }
    return w.take();
}

std::optional<AdvertList> DeserializeAdvertList(std::string_view bytes, std::string& error) {
    Reader r(bytes);
    AdvertList data;
    if (r.magic()) {
        uint16_t version = r.u16("version");
        // The failure makes the file count below read as 0, so nothing of another layout is
        // interpreted.
        if (r.ok() && version != kCacheVersion) r.fail("unknown version " + std::to_string(version));
        uint32_t files = r.count(kMinFile, "file count");
        for (uint32_t f = 0; f < files && r.ok(); ++f) {
            AdJsonFileData& file = data.emplace_back();
            uint32_t slots = r.count(kMinSlot, "slot count");
            for (uint32_t s = 0; s < slots && r.ok(); ++s) {
                AdSlotData& slot = file.slotInts.emplace_back();
                slot.slotInt = r.i32("slot number");
                slot.lastSlotId = r.i32("rotation position");
                uint32_t ads = r.count(kMinAd, "advert count");
                for (uint32_t a = 0; a < ads && r.ok(); ++a) slot.advert.push_back(ReadAd(r));
            }
        }
        if (r.ok() && r.left() != 0) r.fail("trailing bytes");
    }
    if (r.ok()) {
        // Well-formed bytes can still describe a list with missing slots or odd file names, so the
        // rules are checked on the finished list.
        std::string broken = CheckInvariants(data);
        if (!broken.empty()) r.fail(broken);
    }
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    error.clear();
    return data;
}

std::string EncodeXPRData(const AdvertList& data) {
    // The caller's list keeps its live picture state; the copy also has its plain http addresses
    // turned into https.
    AdvertList copy = DeepCopyAsJsonFileData(data);
    for (AdJsonFileData& file : copy)
        for (AdSlotData& slot : file.slotInts)
            for (AdData& ad : slot.advert) {
                // The cached-file flag, the update time and the rotation position are left as they
                // are, so they survive a restart.
                ad.isDownloading = false;
                ad.isTextureReady = false;
                ad.adTextureId = -1;
                ad.lastUpdated = 0;
            }
    return talon::Base64Encode(SerializeAdvertList(copy));
}

std::optional<AdvertList> DecodeXPRData(std::string_view rawBase64Data, std::string& error, bool& badBase64) {
    // Reset first, so that true can only come from the Base64 step of this call.
    badBase64 = false;
    std::optional<std::string> bytes = talon::Base64Decode(rawBase64Data);
    if (!bytes) {
        badBase64 = true;
        error = "not Base64";
        return std::nullopt;
    }
    return DeserializeAdvertList(*bytes, error);
}

}  // namespace xpr
