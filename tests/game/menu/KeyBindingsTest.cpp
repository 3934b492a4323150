// Key bindings: what a stored name gives (a bad one gives the default), what can be bound
// where, and what the engine's axes and buttons then answer to.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/menu/KeyBindings.h"

namespace {

using talon::KeyCode;
using talon::PlayerPrefs;

// Checks how KeyBindings turns stored names into keys, refuses keys that do not belong in a slot,
// and hands accepted ones on to the engine. The choices live in PlayerPrefs, and their effect
// shows in the axes and buttons of Input::State(). Both are shared by the whole process, so the
// fixture clears them before and after a test.
class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::CloseWithoutSaving();
        PlayerPrefs::DeleteAll();
        talon::Input::Reset();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        talon::Input::Reset();
        // Set() changes this shared table, so a default-built one is put back; otherwise a moved
        // key would still be in force in the next test.
        talon::Input::State().axes() = talon::InputAxes();
    }
    static bool Has(const std::vector<KeyCode>& keys, KeyCode key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
};

// A name must be readable and also fit its slot: "escape" is a real key but still gives W, and
// "joystick button 2" gives W in the keyboard slot yet itself in the pad slot. The pad slot has
// its own default, so "k" there falls back to JoystickDpadUp.
TEST_F(KeyBindingsTest, AStoredNameThatIsNoUsableKeyGivesTheDefault) {
    const struct {
        const char* stored;
        bool pad;
        KeyCode expected;
    } cases[] = {{"i", false, KeyCode::I},           {"", false, KeyCode::W},
                 {"no such key", false, KeyCode::W}, {"escape", false, KeyCode::W},
                 {"joystick button 2", false, KeyCode::W}, {"joystick button 2", true, KeyCode::JoystickButton2},
                 {"k", true, KeyCode::JoystickDpadUp}};
    for (const auto& c : cases) {
        PlayerPrefs::SetString(c.pad ? "bind-accelerate-pad" : "bind-accelerate-key", c.stored);
        EXPECT_EQ(KeyBindings::Get(0, c.pad), c.expected) << "\"" << c.stored << "\"";
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(KeyBindingsTest, BindingAKeyMovesTheActionToItAndKeepsTheArrows) {
    ASSERT_TRUE(KeyBindings::Set(0, false, KeyCode::I));
    EXPECT_FALSE(KeyBindings::Set(0, false, KeyCode::Escape)) << "the back key stays the back key";
    EXPECT_FALSE(KeyBindings::Set(0, true, KeyCode::K)) << "a key in a pad button's place";
    // There is no action 9, and Set() answers that with false just as it does for an unsuitable
    // key.
    EXPECT_FALSE(KeyBindings::Set(9, false, KeyCode::K));
    ASSERT_TRUE(KeyBindings::Set(5, true, KeyCode::JoystickButton7));
    EXPECT_EQ(PlayerPrefs::GetString("bind-accelerate-key", ""), "i");
    const talon::InputAxes& axes = talon::Input::State().axes();
    const auto& forward = axes.axis("Vertical")->positiveKeys;
    EXPECT_TRUE(Has(forward, KeyCode::I));
    EXPECT_TRUE(Has(forward, KeyCode::UpArrow));
    EXPECT_FALSE(Has(forward, KeyCode::W));
    EXPECT_FALSE(axes.axis("Vertical")->gamepad.empty()) << "the sticks and triggers still drive";
    EXPECT_TRUE(Has(axes.button("Camera")->keys, KeyCode::JoystickButton7));
    EXPECT_TRUE(Has(axes.button("Brake")->keys, KeyCode::Space));

    KeyBindings::ResetToDefaults();
    // The axis is looked up again here, because the reset may have rebuilt the table that the
    // earlier references point into.
    EXPECT_TRUE(Has(talon::Input::State().axes().axis("Vertical")->positiveKeys, KeyCode::W));
    EXPECT_FALSE(PlayerPrefs::HasKey("bind-accelerate-key"));
}

TEST_F(KeyBindingsTest, NamesOnTheScreen) {
    EXPECT_EQ(KeyBindings::DisplayName(KeyCode::W), "W");
    EXPECT_EQ(KeyBindings::DisplayName(KeyCode::Space), "Space");
    EXPECT_EQ(KeyBindings::DisplayName(KeyCode::JoystickButton0), "Pad A");
    EXPECT_EQ(KeyBindings::DisplayName(KeyCode::JoystickDpadLeft), "Pad Left");
}

}  // namespace
