// The one list of every key the game keeps in the stored-settings store, with its kind and
// its default, and the key names code uses. Numbered keys (one per mission, pad, bonus star
// or vehicle) are families: a prefix, an id and sometimes a suffix.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace StoredKeys {

enum class Kind { Int, Float, Text };

using Value = std::variant<int, float, std::string_view>;

struct Entry {
    std::string_view key;           // the whole key, or the prefix of a numbered family
    Kind kind;
    std::optional<Value> defaultValue;  // nullopt: absent means something ("never entered")
    bool numbered = false;          // key + id (+ suffix)
    std::string_view suffix = "";   // after the id, for the per-vehicle paint channels
};

// Every key, fixed ones and numbered families alike.
std::span<const Entry> All();

// The entry a concrete key belongs to ("mission_7" finds the "mission_" family), or nullptr
// for a key the game does not use.
const Entry* Find(std::string_view key);

// Defaults of fixed keys, straight from the table. Asking for a key that is not in the table,
// has no default or is of another kind is a programming error and aborts.
int IntDefault(std::string_view key);
float FloatDefault(std::string_view key);
std::string TextDefault(std::string_view key);

// Fixed keys. Char arrays so that they pass as std::string and std::string_view alike.
inline constexpr char Stars[] = "stars";
inline constexpr char FindStars[] = "findstars";
inline constexpr char Car[] = "car";
inline constexpr char ColorR[] = "color-r";
inline constexpr char ColorG[] = "color-g";
inline constexpr char ColorB[] = "color-b";
inline constexpr char MaxSpeed[] = "maxspeed";
inline constexpr char DistanceKm[] = "distancekm";
inline constexpr char LastPosX[] = "lastposX";
inline constexpr char LastPosY[] = "lastposY";
inline constexpr char LastPosZ[] = "lastposZ";
inline constexpr char Fuel[] = "fuel";
inline constexpr char Pad[] = "pad";
inline constexpr char Quality[] = "quality";
inline constexpr char LeftHand[] = "lefthand";
inline constexpr char MuteAll[] = "muteall";
inline constexpr char MuteMusic[] = "mutemusic";
inline constexpr char LowFps[] = "lowfps";
inline constexpr char ForceLowFps[] = "forcelowfps";
inline constexpr char GarageMessageShowed[] = "GarageMessageShowed";
inline constexpr char VisitedGarage[] = "visitedGarage";
inline constexpr char VisitGarageCount[] = "VisitGarageCount";
inline constexpr char SecFirstLaunch[] = "secfirstlaunch";
inline constexpr char FirstLaunch[] = "firstlaunch";
inline constexpr char AlreadyRate[] = "already_rate";
inline constexpr char DeviceID[] = "DeviceID";
// 1: analytics may leave the device (the Options switch); absent or 0: kept in the local log only.
inline constexpr char AnalyticsSending[] = "analytics";
inline constexpr char XPRAdvertData[] = "XPRAdvertData";
inline constexpr char XPRTotalGamesLogged[] = "XPRTotalGamesLogged";
// Desktop options (the menu's Options screen).
inline constexpr char Fullscreen[] = "fullscreen";
inline constexpr char WindowWidth[] = "windowwidth";
inline constexpr char WindowHeight[] = "windowheight";
inline constexpr char Vsync[] = "vsync";
inline constexpr char FrameCap[] = "framecap";
inline constexpr char RenderScale[] = "renderscale";
inline constexpr char SoundVolume[] = "soundvolume";
inline constexpr char MusicVolume[] = "musicvolume";
inline constexpr char CameraMode[] = "cameramode";
// Owned by the minimap widget, which supplies its configured height as the default.
inline constexpr char MinimapCameraHeight[] = "MinimapCameraHeight";

// Prefixes of the numbered families.
inline constexpr char MissionPrefix[] = "mission_";
inline constexpr char MissionEnterPrefix[] = "MissionEnter";
inline constexpr char BonusStarPrefix[] = "star-";
inline constexpr char VehicleColorPrefix[] = "color-";
inline constexpr char VehicleUnlockedPrefix[] = "unlocked-";
inline constexpr char BindingPrefix[] = "bind-";

// Numbered keys.
std::string Mission(int missionId);             // "mission_7": best rating 0..3
std::string MissionEnter(int padId);            // "MissionEnter7": times driven onto the pad
std::string BonusStar(int starId);              // "star-3": 1 once picked up
// "color-car1-r"; channel is 'r', 'g' or 'b'. Vehicle IDs are "car" + number.
std::string VehicleColor(std::string_view vehicleId, char channel);
std::string VehicleUnlocked(std::string_view vehicleId);  // "unlocked-car2": 1 once bought
// "bind-accelerate-key" / "bind-accelerate-pad": the key or pad button's name for an action.
std::string Binding(std::string_view action, bool gamepad);

}  // namespace StoredKeys
