// The rotation rule: which advert each offset of a slot shows after the rotation position,
// skipping this game, inactive and repeated packages, and installed games until the scan has
// rejected more than the slot holds; and how refreshes move the position.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/services/XPR_Manager.h"
#include "tests/game/FreshGame.h"

namespace {

// The defaults describe a usable advert, so a case spells out only what differs. The flags are
// positional: {"q", false, true, true} is an active, installed game.
struct Ad {
    const char* package;
    bool self = false, active = true, installed = false;
};

// Letters follow the list order, so index 0 is 'a' and slot 1 names its picture "1a.png".
// lastSlotId is the rotation position that a case starts from.
AdSlotData Slot(int number, std::vector<Ad> ads, int lastSlotId = 0) {
    AdSlotData slot{number, {}, lastSlotId};
    for (size_t i = 0; i < ads.size(); ++i) {
        AdData ad;
        ad.slotChar = static_cast<char16_t>('a' + i);
        ad.fileName = std::to_string(number) + static_cast<char>('a' + i) + ".png";
        ad.packageName = ads[i].package;
        ad.isSelf = ads[i].self;
        ad.isActive = ads[i].active;
        ad.isInstalled = ads[i].installed;
        slot.advert.push_back(ad);
    }
    return slot;
}

class XprRotationTest : public ::testing::Test {
protected:
    // The reset comes first so that the manager is added to an empty world. The fixture keeps a
    // plain pointer, which must not be used after another reset.
    void SetUp() override {
        fresh_game::Reset();
        talon::GameObject* holder = talon::GameObject::Create("XPRController");
        manager = holder->AddComponent<XPR_Manager>();
    }
    void TearDown() override { fresh_game::Reset(); }
    // One character per offset, so a whole rotation compares as one string. A zero from
    // GetSlotChar, meaning nothing to show, is written as '0'.
    std::string Letters(int offsets, int slot = 1) {
        std::string letters;
        for (int offset = 0; offset < offsets; ++offset) {
            char16_t c = manager->GetSlotChar(0, slot, offset, nullptr);
            letters += c ? static_cast<char>(c) : '0';
        }
        return letters;
    }
    XPR_Manager* manager = nullptr;
};

}  // namespace

TEST_F(XprRotationTest, OffsetsShowTheUsableAdvertsAfterThePosition) {
    struct Case {
        const char* name;
        AdSlotData slot;
        const char* letters;  // offsets 0, 1, 2
    };
    // The scan starts one past the position: from position 0, three adverts give b, c, then a
    // round the end. With only installed games, b, a and b are rejected first, three being more
    // than the two held, so offset 0 shows a.
    const Case cases[] = {
        {"three games", Slot(1, {{"p"}, {"q"}, {"r"}}), "bca"},
        {"from position 1", Slot(1, {{"p"}, {"q"}, {"r"}}, 1), "cab"},
        {"one advert, two offsets", Slot(1, {{"p"}}), "aa0"},
        {"this game is skipped", Slot(1, {{"p"}, {"me", true}, {"r"}}), "caa"},
        {"inactive is skipped", Slot(1, {{"p"}, {"q", false, false}, {"r"}}), "caa"},
        {"one package once per scan", Slot(1, {{"p"}, {"p"}, {"q"}}), "bca"},
        {"installed games come last", Slot(1, {{"p"}, {"q", false, true, true}, {"r"}}), "cab"},
        {"only installed games still show", Slot(1, {{"p", false, true, true}, {"q", false, true, true}}), "abb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->advertData = {AdJsonFileData{{c.slot}}};
        EXPECT_EQ(Letters(3), c.letters);
    }
    EXPECT_EQ(manager->GetSlotChar(0, 2, 0, nullptr), 0) << "a missing slot";
    EXPECT_EQ(manager->GetSlotChar(1, 1, 0, nullptr), 0) << "a missing file";
    // The slot is found this time but has no adverts, so the wrap round its end has a length of
    // zero to cope with.
    manager->advertData = {AdJsonFileData{{AdSlotData{1, {}, 0}}}};
    EXPECT_EQ(manager->GetSlotChar(0, 1, 0, nullptr), 0) << "an empty slot";
}

TEST_F(XprRotationTest, RefreshesMoveThePositionUnlessTheSlotIsBlacklisted) {
    manager->advertData = {AdJsonFileData{{Slot(1, {{"p"}, {"q"}, {"r"}}), Slot(2, {{"p"}})}}};
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        XPR_Manager::RefreshBanners(0, 1);
        // Recorded after each refresh: the position goes from 0 to 1, 2, back to 0 and then 1,
        // because three adverts wrap after index 2.
        seen += std::to_string(manager->advertData[0].slotInts[0].lastSlotId);
    }
    EXPECT_EQ(seen, "1201");
    XPR_Manager::RefreshBanners(0, 2);
    EXPECT_EQ(manager->advertData[0].slotInts[1].lastSlotId, 0) << "a one-advert slot stays at 0";
    // The blacklist holds slot numbers, not indexes. The position must stay at the 1 left by the
    // fourth refresh; a move would make it 2.
    manager->blacklistedSlots = {1};
    XPR_Manager::RefreshBanners(0, 1);
    EXPECT_EQ(manager->advertData[0].slotInts[0].lastSlotId, 1);
    XPR_Manager::RefreshBanners(0, 7);  // a slot that does not exist changes nothing
}

TEST_F(XprRotationTest, ForcedRefreshesTellTheViews) {
    manager->advertData = {AdJsonFileData{{Slot(1, {{"p"}, {"q"}})}}};
    int told = 0;
    // The event is static and the handler captures a local by reference, so it has to be
    // unsubscribed before the test returns.
    int id = XPR_Manager::OnForceChangeWanted.Subscribe([&] { ++told; });
    XPR_Manager::RefreshBanners(0, 1, false);
    XPR_Manager::RefreshBanners(0, 1, true);
    XPR_Manager::OnForceChangeWanted.Unsubscribe(id);
    EXPECT_EQ(told, 1);
}

TEST_F(XprRotationTest, RandomStartsStayInsideTheSlot) {
    // The list is local and passed by pointer, so the manager's own adverts play no part. Four
    // adverts have a last index of 3, yet the start may be 2 at most; a single advert can only
    // start at 0.
    AdvertList data = {AdJsonFileData{{Slot(1, {{"p"}, {"q"}, {"r"}, {"s"}}), Slot(2, {{"p"}})}}};
    for (int i = 0; i < 50; ++i) {
        manager->RandomizeAdSlots(0, &data);
        EXPECT_GE(data[0].slotInts[0].lastSlotId, 0);
        EXPECT_LE(data[0].slotInts[0].lastSlotId, 2);
        EXPECT_EQ(data[0].slotInts[1].lastSlotId, 0);
    }
}

// After the reset only static calls are made, and each must cope with there being no manager. The
// refresh and the click have no result to check; they just have to return.
TEST_F(XprRotationTest, QueriesWithoutAManagerAnswerNothing) {
    fresh_game::Reset();
    EXPECT_FALSE(XPR_Manager::IsAdReady(0, 1, 0));
    EXPECT_EQ(XPR_Manager::GetAdTexture(0, 1, 0), nullptr);
    EXPECT_EQ(XPR_Manager::GetAdURL(0, 1, 0), "");
    XPR_Manager::RefreshBanners(0, 1);
    XPR_Manager::OnClick("p", false);
}
