/*
 * Parses a feed body into plain entries and converts them one at a time into the file, slot and
 * advert model. Reading errors travel as JSON exceptions up to ParseJsonFileData, which turns them
 * into an error text; conversion reports through ConvertResult instead. ConvertEntry builds a new
 * list while consulting the previous one for rotation and picture state. CarryPictureState then
 * brings that state up to date from the live list, and CheckInvariants tells whether a list has
 * the numbering and names the rotation needs.
 */
#include "game/services/XPR_Feed.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

namespace xpr {
namespace {

using nlohmann::json;

// A text field: absent or null gives none; a text gives itself; anything else is a type error.
std::optional<std::string> ReadText(const json& object, const char* name) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return std::nullopt;
    // get throws a type_error when the value is not a string; ParseJsonFileData catches it.
    return it->get<std::string>();
}

// Missing and null both give the fallback, while a value of another type throws from get.
template <class T>
T ReadValue(const json& object, const char* name, T fallback) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return fallback;
    return it->get<T>();
}

JsonSlotData ReadEntry(const json& element) {
    JsonSlotData entry;
    if (!element.is_object()) throw json::type_error::create(302, "an advert entry is not an object", &element);
    entry.slotid = ReadText(element, "slotid");
    auto updatetime = element.find("updatetime");
    if (updatetime != element.end() && !updatetime->is_null()) {
        // Fractions are refused because get would cut them to an integer without complaint, and
        // unsigned values above INT64_MAX because they would turn negative.
        if (!updatetime->is_number_integer() || (updatetime->is_number_unsigned() && updatetime->get<uint64_t>() > INT64_MAX))
            throw json::type_error::create(302, "updatetime is not a 64-bit integer", &element);
        entry.updatetime = updatetime->get<int64_t>();
    }
    entry.active = ReadValue<bool>(element, "active", false);
    entry.adurl = ReadText(element, "adurl");
    entry.imgurl = ReadText(element, "imgurl");
    return entry;
}

std::vector<JsonSlotData> ReadEntries(const json& object, const char* name) {
    std::vector<JsonSlotData> entries;
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return entries;
    if (!it->is_array()) throw json::type_error::create(302, std::string(name) + " is not an array", &object);
    // One malformed entry throws out of the loop, so the whole file is refused rather than partly
    // read.
    for (const json& element : *it) entries.push_back(ReadEntry(element));
    return entries;
}

std::string KeepOnly(std::string_view text, char low, char high) {
    std::string kept;
    for (char c : text)
        if (c >= low && c <= high) kept.push_back(c);
    return kept;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The step through unsigned char is required: tolower has undefined behaviour for negative
    // values, which a signed char above 127 would give.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The range also takes in the six characters between 'Z' and 'a': brackets, backslash, caret,
// underscore and backtick.
bool InLetterRange(char c) { return c >= 'A' && c <= 'z'; }  // A to z, as the address rule has it
// True for a character that may be taken as the extension's last one; the five listed here close
// the address instead.
bool EndsExtension(char c) { return c != '(' && c != '?' && c != '|' && c != '"' && c != ')'; }

// The negative test comes before the cast, which would turn -1 into a huge index. The pointer is
// valid only until the list grows.
const AdJsonFileData* FileAt(const AdvertList& data, int jsonFileId) {
    if (jsonFileId < 0 || static_cast<size_t>(jsonFileId) >= data.size()) return nullptr;
    return &data[static_cast<size_t>(jsonFileId)];
}

}  // namespace

std::optional<JsonFileData> ParseJsonFileData(std::string_view body, std::string& error) {
    error.clear();
    if (body.size() > kMaxFeedBytes) {
        error = "body larger than " + std::to_string(kMaxFeedBytes) + " bytes";
        return std::nullopt;
    }
    try {
        json document = json::parse(body);
        // error is still empty here, which is how callers tell a document without an object from
        // invalid JSON.
        if (!document.is_object()) return std::nullopt;
        JsonFileData file;
        file.slots = ReadEntries(document, "slots");
        file.containers = ReadEntries(document, "containers");
        return file;
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string ConvertToSecureProtocol(std::string inputURL) {
    static constexpr std::string_view plain = "http://", secure = "https://";
    // Replaces every occurrence, including an address nested in a query. The search resumes behind
    // the inserted text, which is one character longer than what it replaced.
    for (size_t at = inputURL.find(plain); at != std::string::npos; at = inputURL.find(plain, at + secure.size()))
        inputURL.replace(at, plain.size(), secure);
    return inputURL;
}

AdvertList DeepCopyAsJsonFileData(const AdvertList& input) {
    // Vectors and strings copy by value, so rewriting the addresses leaves the input unchanged.
    AdvertList copy = input;
    for (AdJsonFileData& file : copy)
        for (AdSlotData& slot : file.slotInts)
            for (AdData& ad : slot.advert) {
                ad.imgUrl = ConvertToSecureProtocol(ad.imgUrl);
                ad.adUrl = ConvertToSecureProtocol(ad.adUrl);
            }
    return copy;
}

std::string PackageNameFromLink(std::string_view adurl) {
    size_t at = adurl.find("id=");
    if (at == std::string_view::npos) return "";
    std::string_view rest = adurl.substr(at + 3);
    size_t end = rest.find_first_of("&?\n");
    // "details?id=com.a.b&x=1" gives "com.a.b". When no terminator follows, end is npos and substr
    // takes the rest.
    return std::string(rest.substr(0, end));
}

std::string ImageExtensionFromLink(std::string_view imgurl) {
    size_t marker = imgurl.find("/uploads/adverts/");
    if (marker == std::string_view::npos) return "";
    // The first dot after the marker followed by letters and one more character that does
    // not close the address; the letters give back their last one when nothing else follows.
    for (size_t dot = imgurl.find('.', marker + 17); dot != std::string_view::npos; dot = imgurl.find('.', dot + 1)) {
        size_t run = 0;
        while (dot + 1 + run < imgurl.size() && InLetterRange(imgurl[dot + 1 + run])) ++run;
        size_t next = dot + 1 + run;
        // Takes the dot, the letters and the one character after them: "p.png5" gives ".png5",
        // which AllowedCacheExtension later maps to ".png".
        if (run >= 1 && next < imgurl.size() && EndsExtension(imgurl[next])) return std::string(imgurl.substr(dot, run + 2));
        // For "p.png?v=3" the run is 3 and '?' closes the address, so dot plus 3 letters gives
        // ".png". A single letter with nothing usable after it is not enough, and the search moves
        // to the next dot.
        if (run >= 2) return std::string(imgurl.substr(dot, run + 1));
    }
    return "";
}

std::string AllowedCacheExtension(std::string_view extension) {
    std::string lower = ToLower(extension);
    // ".JPG" becomes ".jpg", while ".gif" or an empty extension falls through to ".png".
    if (lower == ".png" || lower == ".jpg" || lower == ".jpeg") return lower;
    return ".png";
}

bool IsSafeCacheFileName(std::string_view fileName) {
    size_t digits = 0;
    while (digits < fileName.size() && fileName[digits] >= '0' && fileName[digits] <= '9') ++digits;
    // Ten digits are enough for the largest 32-bit int, 2147483647. The last test makes sure there
    // is a letter and something after it before either is read.
    if (digits == 0 || digits > 10 || digits + 1 >= fileName.size()) return false;
    char letter = fileName[digits];
    if (letter < 'a' || letter > 'z') return false;
    // Everything behind the letter must equal an allowed extension, so "7b.png" passes while
    // "7b/x.png" and "7bc.png" do not; no path separator can get through.
    std::string_view extension = fileName.substr(digits + 1);
    return extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

bool IsPackageInstalled(const std::vector<std::string>& installedApps, std::string_view packageName) {
    // Only the package name is lowered, so entries of installedApps match only when they are
    // lowercase already.
    std::string lower = ToLower(packageName);
    // An installed name counts when it occurs anywhere in the package name: "com.a" matches
    // "com.a.b". Empty names are skipped because they would be found in every package.
    return std::any_of(installedApps.begin(), installedApps.end(),
                       [&](const std::string& app) { return !app.empty() && lower.find(app) != std::string::npos; });
}

bool DoesSlotFileIdExist(const AdvertList& data, int jsonFileId) { return FileAt(data, jsonFileId) != nullptr; }

// Finds the slot by its number, not its position, and returns the first match. The pointer goes
// stale when slotInts grows.
const AdSlotData* GetAdSlotData(const AdvertList& data, int jsonFileId, int wantedSlotInt) {
    const AdJsonFileData* file = FileAt(data, jsonFileId);
    if (!file) return nullptr;
    for (const AdSlotData& slot : file->slotInts)
        if (slot.slotInt == wantedSlotInt) return &slot;
    return nullptr;
}

AdSlotData* GetAdSlotData(AdvertList& data, int jsonFileId, int wantedSlotInt) {
    // Casting const away is allowed because the list came in as non-const; this keeps a single
    // search for both overloads.
    return const_cast<AdSlotData*>(GetAdSlotData(static_cast<const AdvertList&>(data), jsonFileId, wantedSlotInt));
}

int GetSlotIndex(const AdvertList& data, int jsonFileId, int wantedSlotInt) {
    const AdSlotData* slot = GetAdSlotData(data, jsonFileId, wantedSlotInt);
    // The slot lies inside the vector's contiguous storage, so its distance from data() is its
    // index.
    return slot ? static_cast<int>(slot - data[static_cast<size_t>(jsonFileId)].slotInts.data()) : -1;
}

const AdData* GetAdDataByChar(const AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar) {
    const AdSlotData* slot = GetAdSlotData(data, jsonFileId, wantedSlotInt);
    if (!slot) return nullptr;
    for (const AdData& ad : slot->advert)
        if (ad.slotChar == wantedSlotChar) return &ad;
    return nullptr;
}

AdData* GetAdDataByChar(AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar) {
    return const_cast<AdData*>(GetAdDataByChar(static_cast<const AdvertList&>(data), jsonFileId, wantedSlotInt, wantedSlotChar));
}

int GetAdIndex(const AdvertList& data, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar) {
    const AdSlotData* slot = GetAdSlotData(data, jsonFileId, wantedSlotInt);
    const AdData* ad = GetAdDataByChar(data, jsonFileId, wantedSlotInt, wantedSlotChar);
    // An advert can only be found through its slot, so slot is not null whenever ad is set.
    return ad ? static_cast<int>(ad - slot->advert.data()) : -1;
}

// Works on the new list alone and reads the previous one through context. Both needs flags are set
// when state could not be carried over, so the caller can react after the run.
ConvertResult ConvertEntry(const JsonSlotData& entry, int jsonFileId, AdvertList& newAdvertData, const ConvertContext& context) {
    using Outcome = ConvertResult::Outcome;
    ConvertResult result;
    if (!entry.slotid || !entry.adurl || !entry.imgurl) {
        result.outcome = Outcome::Skipped;
        result.message = "an entry lacks slotid, adurl or imgurl";
        return result;
    }
    const std::string& slotid = *entry.slotid;
    auto fail = [&](std::string message) {
        result.outcome = Outcome::Failed;
        result.message = std::move(message);
        return result;
    };
    if (jsonFileId < 0 || static_cast<size_t>(jsonFileId) >= newAdvertData.size()) return fail("Failed to get slotDataIndex!");

    // 1, 2: slot number and letter.
    std::string digits = KeepOnly(slotid, '0', '9');
    int slotInt = 0;
    auto [end, parsed] = std::from_chars(digits.data(), digits.data() + digits.size(), slotInt);
    // from_chars reports a number beyond int as an error, so "9999999999a" fails instead of
    // wrapping.
    if (digits.empty() || parsed != std::errc() || end != digits.data() + digits.size())
        return fail("Failed to parse slot int from '" + slotid + "'");
    std::string letters = KeepOnly(slotid, 'a', 'z');
    if (letters.size() != 1) return fail("Failed to parse slot char from '" + slotid + "'");
    char16_t slotChar = static_cast<char16_t>(letters[0]);

    // 3, 4: the slot and the advert, made when first seen.
    AdJsonFileData& file = newAdvertData[static_cast<size_t>(jsonFileId)];
    // New slots are appended in order of first appearance, while CheckInvariants expects 1, 2, 3;
    // a feed listing slot 2 first breaks that rule.
    if (!GetAdSlotData(newAdvertData, jsonFileId, slotInt)) file.slotInts.push_back(AdSlotData{slotInt, {}, 0});
    int slotIndex = GetSlotIndex(newAdvertData, jsonFileId, slotInt);
    if (slotIndex < 0) return fail("Failed to get slotDataIndex!");
    // Taken only after the push_back above, which may move the slots and would leave an earlier
    // reference dangling.
    AdSlotData& slot = file.slotInts[static_cast<size_t>(slotIndex)];
    // A repeated slotid finds the existing advert, and its fields are then overwritten by the
    // later entry.
    if (!GetAdDataByChar(newAdvertData, jsonFileId, slotInt, slotChar)) {
        AdData fresh;
        fresh.slotChar = slotChar;
        slot.advert.push_back(fresh);
    }

    // 5: the rotation position carries over from the same slot of the data held before.
    const AdJsonFileData* previousFile = context.previous ? FileAt(*context.previous, jsonFileId) : nullptr;
    const AdSlotData* previousSlot = nullptr;
    // The previous slot is matched by position, which equals its number minus one while the
    // invariants hold. Index 2 needs at least 3 earlier slots; otherwise there is no position to
    // carry over.
    if (!previousFile || previousFile->slotInts.size() < static_cast<size_t>(slotIndex) + 1) {
        result.needsRandomSlots = true;
    } else {
        previousSlot = &previousFile->slotInts[static_cast<size_t>(slotIndex)];
        slot.lastSlotId = previousSlot->lastSlotId;
    }

    // 6, 7: fill the advert.
    int adIndex = GetAdIndex(newAdvertData, jsonFileId, slotInt, slotChar);
    if (adIndex < 0)
        return fail("Failed to get slotAdIndex! Could not find " + std::to_string(slotInt) + ", " + std::string(1, static_cast<char>(slotChar)));
    AdData& ad = slot.advert[static_cast<size_t>(adIndex)];
    ad.packageName = PackageNameFromLink(*entry.adurl);
    ad.fileName = std::to_string(slotInt) + static_cast<char>(slotChar) + AllowedCacheExtension(ImageExtensionFromLink(*entry.imgurl));
    // An empty bundle id would be found in every package name and mark all adverts as the game's
    // own, hence the guard.
    ad.isSelf = !context.bundleId.empty() && ad.packageName.find(context.bundleId) != std::string::npos;
    ad.isActive = entry.active;
    ad.isInstalled = IsPackageInstalled(context.installedApps, ad.packageName);
    ad.adUrl = *entry.adurl;
    ad.imgUrl = *entry.imgurl;

    // 8: a picture is kept when the server has nothing newer for it.
    const AdData* previousAd = previousSlot && previousSlot->advert.size() > static_cast<size_t>(adIndex)
                                   ? &previousSlot->advert[static_cast<size_t>(adIndex)]
                                   : nullptr;
    // With 100 stored before, an entry of 120 asks for a new picture and one of 100 keeps the old.
    // A stored time of 0 forces a refresh.
    if (!previousAd || previousAd->newUpdateTime < entry.updatetime || previousAd->newUpdateTime == 0) {
        result.needsPictureRefresh = true;
    } else {
        ad.adTextureId = previousAd->adTextureId;
        ad.isTextureReady = previousAd->isTextureReady;
        ad.lastUpdated = previousAd->lastUpdated;
        ad.isTextureFileCached = previousAd->isTextureFileCached;
        ad.isDownloading = previousAd->isDownloading;
    }
    // 9.
    ad.newUpdateTime = entry.updatetime;
    return result;
}

void CarryPictureState(AdvertList& next, const AdvertList& live) {
    // Positions present in only one of the lists are skipped, so an advert new in next keeps the
    // state ConvertEntry gave it.
    for (size_t f = 0; f < next.size() && f < live.size(); ++f)
        for (size_t s = 0; s < next[f].slotInts.size() && s < live[f].slotInts.size(); ++s)
            for (size_t a = 0; a < next[f].slotInts[s].advert.size() && a < live[f].slotInts[s].advert.size(); ++a) {
                AdData& ad = next[f].slotInts[s].advert[a];
                const AdData& now = live[f].slotInts[s].advert[a];
                // The same test as in ConvertEntry, seen from the other side: live 100 against
                // next 120 is not kept, so an outdated picture is not carried over.
                bool kept = now.newUpdateTime != 0 && now.newUpdateTime >= ad.newUpdateTime;
                if (!kept) continue;
                ad.adTextureId = now.adTextureId;
                ad.isTextureReady = now.isTextureReady;
                ad.lastUpdated = now.lastUpdated;
                ad.isTextureFileCached = now.isTextureFileCached;
                ad.isDownloading = now.isDownloading;
            }
}

std::string CheckInvariants(const AdvertList& data, char16_t slotIdDecimalOffset) {
    for (size_t f = 0; f < data.size(); ++f) {
        const auto& slots = data[f].slotInts;
        for (size_t s = 0; s < slots.size(); ++s) {
            std::string where = "file " + std::to_string(f) + " slot " + std::to_string(slots[s].slotInt);
            // Demanding number s + 1 at index s rules out gaps, duplicates and slot 0 in one test.
            if (slots[s].slotInt != static_cast<int>(s) + 1) return where + " is not number " + std::to_string(s + 1);
            if (slots[s].advert.empty()) return where + " has no advert";
            for (size_t a = 0; a < slots[s].advert.size(); ++a) {
                const AdData& ad = slots[s].advert[a];
                // With the default offset 97, the advert at index 2 must have letter 99, 'c'; this
                // also fixes the order of the adverts.
                if (ad.slotChar != static_cast<char16_t>(slotIdDecimalOffset + a)) return where + " misses a letter";
                // Names can come from stored data as well as from ConvertEntry, so their form is
                // checked again here.
                if (!IsSafeCacheFileName(ad.fileName)) return where + " has an unusable picture name";
            }
        }
    }
    return "";
}

}  // namespace xpr
