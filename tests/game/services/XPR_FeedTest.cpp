// The feed as data: reading a file, converting entries, the carry-over from the data held
// before, the cached form and the installed-package filter.
#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "game/services/XPR_Cache.h"
#include "game/services/XPR_Feed.h"
#include "game/services/XPR_PackageFilter.h"

using namespace xpr;

namespace {

// Builds a feed entry that converts without trouble by default, so each test spells out just the
// parts it is about. The default link gives the package com.brindle.truck and the default picture
// gives the extension .png.
JsonSlotData Entry(std::string slotid, int64_t updatetime = 5, std::string adurl = "https://store.example/details?id=com.brindle.truck&hl=en",
                   std::string imgurl = "https://xpr.example/uploads/adverts/pic.png?v=3", bool active = true) {
    return JsonSlotData{slotid, updatetime, active, adurl, imgurl};
}

// Converts entries into a one-file list, stopping at the first failure.
struct Converted {
    // One empty file record at index 0, the file number that ConvertAll() passes for each entry.
    AdvertList data{1};
    ConvertResult last;
    bool randomize = false, refresh = false;
};
// Runs the entries through ConvertEntry in order, each adding to the list its predecessors built,
// as one feed file would. Passing a previous list turns on the carry-over of picture state and
// rotation position; without it, each slot counts as new.
Converted ConvertAll(const std::vector<JsonSlotData>& entries, const AdvertList* previous = nullptr) {
    Converted out;
    // The second value is this game's own package, which marks an advert as isSelf; the third is
    // the installed list, which marks an advert as isInstalled.
    ConvertContext context{previous, "com.brindle.Kestrelrun", {"com.brindle.installed"}};
    for (const JsonSlotData& e : entries) {
        out.last = ConvertEntry(e, 0, out.data, context);
        // A failure ends the run with its outcome and message left in last, while entries
        // converted before it stay in data. A skipped entry does not end the run.
        if (out.last.outcome == ConvertResult::Outcome::Failed) break;
        // The flags are gathered over the whole run because last describes just the final entry.
        out.randomize |= out.last.needsRandomSlots;
        out.refresh |= out.last.needsPictureRefresh;
    }
    return out;
}

}  // namespace

TEST(XprFeedTest, SlotIdsGiveNumberAndLetterOrEndTheRun) {
    struct Case {
        const char* slotid;
        bool ok;
        int slot;
        char letter;
        const char* message;
    };
    // Each failing id breaks one part: two letters after the number, no number at all, a number
    // too large for a 32-bit int, and an upper-case letter. The message has to quote the id as it
    // was received.
    const Case cases[] = {
        {"12b", true, 12, 'b', ""},
        {"1ab", false, 0, 0, "Failed to parse slot char from '1ab'"},
        {"a", false, 0, 0, "Failed to parse slot int from 'a'"},
        {"99999999999a", false, 0, 0, "Failed to parse slot int from '99999999999a'"},
        {"1A", false, 0, 0, "Failed to parse slot char from '1A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slotid);
        Converted out = ConvertAll({Entry(c.slotid)});
        if (!c.ok) {
            EXPECT_EQ(out.last.outcome, ConvertResult::Outcome::Failed);
            EXPECT_EQ(out.last.message, c.message);
            continue;
        }
        ASSERT_EQ(out.last.outcome, ConvertResult::Outcome::Converted);
        const AdData* ad = GetAdDataByChar(out.data, 0, c.slot, c.letter);
        ASSERT_NE(ad, nullptr);
        // The file name is built from the slot id and the picture's extension, so 12 and 'b' with
        // the default pic.png give "12b.png".
        EXPECT_EQ(ad->fileName, std::to_string(c.slot) + c.letter + ".png");
    }
}

TEST(XprFeedTest, LinksGivePackageAndPictureExtension) {
    // The package runs from after "id=" to the next '&' or '?', and a link without an id gives an
    // empty text instead of an error.
    EXPECT_EQ(PackageNameFromLink("https://s/details?id=com.brindle.truck&hl=en"), "com.brindle.truck");
    EXPECT_EQ(PackageNameFromLink("market://details?id=com.brindle.truck?x"), "com.brindle.truck");
    EXPECT_EQ(PackageNameFromLink("https://s/details"), "");
    // The extension is expected without its query, from pictures under /uploads/adverts/ including
    // subfolders. The one-letter ".p" and a picture in another folder both give an empty
    // extension.
    struct Case {
        const char* url;
        const char* extension;
    } cases[] = {
        {"https://h/uploads/adverts/pic.png?v=3", ".png"},
        {"https://h/uploads/adverts/pic.png", ".png"},
        {"https://h/uploads/adverts/x/pic.jpeg", ".jpeg"},
        {"https://h/uploads/adverts/pic.p", ""},
        {"https://h/pictures/pic.png", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageExtensionFromLink(c.url), c.extension) << c.url;
    // Extensions are lower-cased before they are compared with the allowed ones; anything else,
    // the empty text included, falls back to .png so that a cache name can still be formed.
    EXPECT_EQ(AllowedCacheExtension(".JPG"), ".jpg");
    EXPECT_EQ(AllowedCacheExtension(".exe"), ".png");
    EXPECT_EQ(AllowedCacheExtension(""), ".png");
}

TEST(XprFeedTest, CacheNamesNeverLeaveTheCacheDirectory) {
    // Hostile slot ids and picture addresses still give "<number><letter>.<allowed>".
    Converted out = ConvertAll({Entry("1/../../a", 5, "id=x", "https://h/uploads/adverts/../../etc/passwd"),
                                Entry("2a", 5, "id=y", "https://h/uploads/adverts/p.sh")});
    // A failure on the first entry would have stopped the loop, so a converted last entry also
    // shows that the first did not fail.
    ASSERT_EQ(out.last.outcome, ConvertResult::Outcome::Converted) << out.last.message;
    EXPECT_EQ(GetAdDataByChar(out.data, 0, 1, 'a')->fileName, "1a.png");
    EXPECT_EQ(GetAdDataByChar(out.data, 0, 2, 'a')->fileName, "2a.png");
    // Each name breaks the pattern in one place: a path before or after it, no extension, no
    // number, an extension not allowed, a doubled dot, no text, or two letters.
    for (const char* bad : {"../1a.png", "1a.png/..", "1a", "a.png", "1a.exe", "1a..png", "", "1ab.png"})
        EXPECT_FALSE(IsSafeCacheFileName(bad)) << bad;
    EXPECT_TRUE(IsSafeCacheFileName("12c.jpeg"));
}

TEST(XprFeedTest, EntriesFillTheModelInFileOrder) {
    // The entry for slot 2 stands between those of slot 1, so the test also shows that 1c is added
    // to the existing first slot and does not open a third one.
    Converted out = ConvertAll({Entry("1a"), Entry("1b", 5, "https://s?id=com.brindle.Kestrelrun"),
                                Entry("2a", 5, "https://s?id=COM.Brindle.Installed.pro"), Entry("1c", 5, "x", "y", false)});
    ASSERT_EQ(out.data[0].slotInts.size(), 2u);
    // No previous list was given, so the slots are new and ask for a random starting advert, and
    // their pictures have to be fetched.
    EXPECT_TRUE(out.randomize);
    EXPECT_TRUE(out.refresh);
    EXPECT_EQ(CheckInvariants(out.data), "");
    const AdSlotData& slot1 = out.data[0].slotInts[0];
    ASSERT_EQ(slot1.advert.size(), 3u);
    EXPECT_EQ(slot1.advert[0].packageName, "com.brindle.truck");
    EXPECT_EQ(slot1.advert[0].newUpdateTime, 5);
    EXPECT_TRUE(slot1.advert[1].isSelf);  // this game stays in the model, marked
    EXPECT_FALSE(slot1.advert[2].isActive);
    // The link's COM.Brindle.Installed.pro matches the listed com.brindle.installed: case is
    // ignored and a longer package name still counts.
    EXPECT_TRUE(out.data[0].slotInts[1].advert[0].isInstalled);
    // Slot numbers start at 1 and list indices at 0, so slot 2 is found at index 1.
    EXPECT_EQ(GetSlotIndex(out.data, 0, 2), 1);
    EXPECT_EQ(GetAdIndex(out.data, 0, 1, 'c'), 2);
    // Lookups that find nothing answer with -1 for an index and nullptr for a pointer, also for a
    // file number below zero or past the end, so callers have to check before use.
    EXPECT_EQ(GetAdIndex(out.data, 0, 1, 'd'), -1);
    EXPECT_EQ(GetAdSlotData(out.data, 1, 1), nullptr);
    EXPECT_EQ(GetAdSlotData(out.data, -1, 1), nullptr);
    EXPECT_FALSE(DoesSlotFileIdExist(out.data, 1));
}

TEST(XprFeedTest, EntriesMissingATextAreSkipped) {
    JsonSlotData noUrl = Entry("1a");
    // An empty optional stands for a text absent from the feed. Such an entry is passed over and
    // creates no slot, where an unreadable slot id would end the run.
    noUrl.imgurl.reset();
    Converted out = ConvertAll({noUrl});
    EXPECT_EQ(out.last.outcome, ConvertResult::Outcome::Skipped);
    EXPECT_TRUE(out.data[0].slotInts.empty());
}

TEST(XprFeedTest, ASecondDownloadKeepsPicturesTheServerDidNotRenew) {
    Converted first = ConvertAll({Entry("1a", 5), Entry("1b", 5), Entry("1c", 5)});
    // Puts the first list into the state it has once its pictures were downloaded and loaded:
    // ready, with a texture number, and updated at the server's time 5.
    for (AdData& ad : first.data[0].slotInts[0].advert) {
        ad.isTextureReady = true;
        ad.adTextureId = 7;
        ad.lastUpdated = 5;
    }
    first.data[0].slotInts[0].advert[2].newUpdateTime = 0;  // stored as never read
    first.data[0].slotInts[0].lastSlotId = 2;

    // Against the stored time 5, 1a is unchanged at 5 and keeps its picture, and 1b is newer at 6
    // and loses it. 1c also comes with 5, but its stored newUpdateTime is 0, so it counts as out
    // of date.
    Converted second = ConvertAll({Entry("1a", 5), Entry("1b", 6), Entry("1c", 5)}, &first.data);
    const auto& ads = second.data[0].slotInts[0].advert;
    // The slot was known before, so it keeps its rotation position 2 and no new random start is
    // asked for; the refresh comes from 1b and 1c.
    EXPECT_FALSE(second.randomize);
    EXPECT_TRUE(second.refresh);
    EXPECT_EQ(second.data[0].slotInts[0].lastSlotId, 2);
    EXPECT_TRUE(ads[0].isTextureReady);
    EXPECT_EQ(ads[0].adTextureId, 7);
    EXPECT_FALSE(ads[1].isTextureReady);  // newer on the server
    EXPECT_EQ(ads[1].adTextureId, -1);
    EXPECT_FALSE(ads[2].isTextureReady);  // newUpdateTime 0 asks again

    // With the one unchanged advert alone there is nothing to fetch, so the refresh flag stays
    // off.
    Converted same = ConvertAll({Entry("1a", 5)}, &first.data);
    EXPECT_FALSE(same.refresh);
}

TEST(XprFeedTest, InvariantsRejectGapsInSlotsAndLetters) {
    // Slots have to count up from 1, and letters from 'a' in the order the entries arrive; 1b
    // before 1a is refused although no letter is missing. Entries of different slots may be mixed,
    // as the last case shows.
    EXPECT_NE(CheckInvariants(ConvertAll({Entry("2a")}).data), "");
    EXPECT_NE(CheckInvariants(ConvertAll({Entry("1a"), Entry("1c")}).data), "");
    EXPECT_NE(CheckInvariants(ConvertAll({Entry("1b"), Entry("1a")}).data), "");
    EXPECT_EQ(CheckInvariants(ConvertAll({Entry("1a"), Entry("2a"), Entry("1b")}).data), "");
}

TEST(XprFeedTest, FeedBodiesParseOrReportWhy) {
    std::string error;
    // The fields "x" and "other" are unknown to the parser and must not make the body fail, so the
    // feed can gain fields.
    auto file = ParseJsonFileData(R"({"slots":[{"slotid":"1a","updatetime":9,"active":true,"adurl":"u","imgurl":"i","x":1}],
                                      "containers":[],"other":{}})",
                                  error);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->slots.size(), 1u);
    EXPECT_EQ(file->slots[0].updatetime, 9);
    EXPECT_TRUE(file->slots[0].active);

    // A missing slotid is accepted here and left empty; skipping the entry is the work of
    // ConvertEntry, so one incomplete entry does not cost the whole feed.
    file = ParseJsonFileData(R"({"slots":[{"updatetime":1}]})", error);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->slots[0].slotid.has_value());

    // A body of null gives no data but also no error text, which lets the caller tell it from a
    // damaged body.
    EXPECT_FALSE(ParseJsonFileData("null", error));
    EXPECT_EQ(error, "");
    // In turn: a body cut off, slots that are no array, a slotid that is a number, a fractional
    // updatetime, 2^64 - 1, which does not fit a signed 64-bit integer, and a slot that is no
    // object.
    for (const char* bad : {"{", R"({"slots":3})", R"({"slots":[{"slotid":4}]})", R"({"slots":[{"updatetime":1.5}]})",
                            R"({"slots":[{"updatetime":18446744073709551615}]})", R"({"slots":[7]})"}) {
        EXPECT_FALSE(ParseJsonFileData(bad, error)) << bad;
        EXPECT_NE(error, "") << bad;
    }
}

TEST(XprFeedTest, SecureProtocolAndDeepCopy) {
    EXPECT_EQ(ConvertToSecureProtocol("http://a http://b https://c"), "https://a https://b https://c");
    Converted out = ConvertAll({Entry("1a", 5, "http://s?id=p", "http://h/uploads/adverts/p.png")});
    // The entry was given http links for both the store and the picture; the copy has to hold both
    // as https.
    AdvertList copy = DeepCopyAsJsonFileData(out.data);
    EXPECT_EQ(copy[0].slotInts[0].advert[0].adUrl, "https://s?id=p");
    EXPECT_EQ(copy[0].slotInts[0].advert[0].imgUrl, "https://h/uploads/adverts/p.png");
}

TEST(XprCacheTest, RoundTripsEveryFieldButThePictureState) {
    Converted out = ConvertAll({Entry("1a", 5), Entry("1b", 7), Entry("2a", 9)});
    out.data.push_back(AdJsonFileData{});  // an empty second file survives too
    AdData& ad = out.data[0].slotInts[0].advert[1];
    // Each of these fields is moved off its default, so one that the cache drops or wrongly keeps
    // shows up in the comparison below.
    ad.isTextureFileCached = true;
    ad.isTextureReady = true;
    ad.isDownloading = true;
    ad.adTextureId = 3;
    ad.lastUpdated = 7;
    out.data[0].slotInts[0].lastSlotId = 1;

    std::string error;
    // Starts as true so that a decode which forgets to set the flag is noticed.
    bool badBase64 = true;
    auto decoded = DecodeXPRData(EncodeXPRData(out.data), error, badBase64);
    ASSERT_TRUE(decoded) << error;
    EXPECT_FALSE(badBase64);
    AdvertList expected = out.data;
    // The ready and downloading flags, the texture number and lastUpdated describe the running
    // session and come back at their defaults. isTextureFileCached is kept, since the picture file
    // on disk outlives the session.
    AdData& e = expected[0].slotInts[0].advert[1];
    e.isTextureReady = false;
    e.isDownloading = false;
    e.adTextureId = -1;
    e.lastUpdated = 0;
    EXPECT_EQ(*decoded, expected);
    EXPECT_TRUE((*decoded)[0].slotInts[0].advert[1].isTextureFileCached);

    // An empty list is a valid cache: the result holds a value that is empty, which differs from
    // the missing value that reports a failure.
    decoded = DecodeXPRData(EncodeXPRData({}), error, badBase64);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->empty());
}

TEST(XprCacheTest, DamagedCachesAreRefused) {
    Converted out = ConvertAll({Entry("1a"), Entry("1b")});
    std::string bytes = SerializeAdvertList(out.data);
    std::string error;
    bool badBase64 = false;
    EXPECT_FALSE(DecodeXPRData("not base64!", error, badBase64));
    EXPECT_TRUE(badBase64);

    // Every truncation, and a byte more, fails cleanly.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(DeserializeAdvertList(bytes.substr(0, n), error)) << n;
    EXPECT_FALSE(DeserializeAdvertList(bytes + "x", error));
    EXPECT_NE(error.find("trailing"), std::string::npos);

    std::string newer = bytes;
    // Byte 4 is read as the format version, so changing it to 2 has to be refused with an error
    // that names the version.
    newer[4] = 2;
    EXPECT_FALSE(DeserializeAdvertList(newer, error));
    EXPECT_NE(error.find("version"), std::string::npos);

    std::string hugeCount = bytes;
    // Inflates a stored count far beyond what the remaining bytes can hold; reading has to fail,
    // not run past the end.
    hugeCount[6] = hugeCount[7] = hugeCount[8] = static_cast<char>(0xff);
    EXPECT_FALSE(DeserializeAdvertList(hugeCount, error));

    AdvertList unsafe = out.data;
    // A file name read from the cache is checked again on loading, because it later forms a path
    // on disk; one bad name makes the whole cache be refused.
    unsafe[0].slotInts[0].advert[0].fileName = "../../prefs.sqlite";
    EXPECT_FALSE(DeserializeAdvertList(SerializeAdvertList(unsafe), error));
    bool bad64 = false;
    // The Base64 layer is intact here and the contents are not, so the call fails while the flag
    // stays false. The flag tells callers which of the two layers was damaged.
    EXPECT_FALSE(DecodeXPRData(talon::Base64Encode(SerializeAdvertList(unsafe)), error, bad64));
    EXPECT_FALSE(bad64);
}

TEST(XprPackageFilterTest, BridgeAnswersBecomeTheInstalledList) {
    struct Case {
        std::optional<std::string> first, second;
        std::vector<std::string> apps;
        int firstCount, secondCount;
        bool empty;
    };
    // Names are trimmed and lower-cased and empty pieces between commas dropped, so the first case
    // gives 2 and 1 names. joinedEmpty speaks of the raw answers, not of the result: ",,," leaves
    // no app and is still not empty, while a missing answer counts like an empty one.
    const Case cases[] = {
        {"com.brindle.A,com.brindle.b,", "com.diviridivove.x,", {"com.brindle.a", "com.brindle.b", "com.diviridivove.x"}, 2, 1, false},
        {"", "", {}, 0, 0, true},
        {std::nullopt, std::nullopt, {}, 0, 0, true},
        {"ab", " com.diviridivove.y , ", {"com.diviridivove.y"}, 0, 1, false},
        {",,,", "", {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        InstalledPackages got = FilterInstalledPackages(c.first, c.second);
        EXPECT_EQ(got.installedApps, c.apps);
        EXPECT_EQ(got.firstCount, c.firstCount);
        EXPECT_EQ(got.secondCount, c.secondCount);
        EXPECT_EQ(got.joinedEmpty, c.empty);
    }
    // The comparison ignores case and lets the ".pro" variant of a listed package count as
    // installed.
    EXPECT_TRUE(IsPackageInstalled({"com.brindle.a"}, "COM.Brindle.A.pro"));
    // An empty text is the beginning of every name, so without its own check an empty list entry
    // would mark each advert as installed.
    EXPECT_FALSE(IsPackageInstalled({""}, "anything"));
}
