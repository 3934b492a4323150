// Stand-ins for components of other subsystems that the panel and the map reach by their
// registered names (the mission manager, the control layout, the map button): registered
// under the real name for one test, then the previous registration is put back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/math/Rect.h"
#include "engine/ui/UiTypes.h"
#include "game/core/Config.h"

namespace panel_test {

class StandInRegistration {
public:
    explicit StandInRegistration(talon::ComponentType standIn) : name_(standIn.name) {
        if (const talon::ComponentType* existing = talon::ComponentRegistry::Find(name_)) saved_ = *existing;
        talon::ComponentRegistry::Add(std::move(standIn));
    }
    ~StandInRegistration() {
        if (saved_) {
            talon::ComponentRegistry::Add(*saved_);
        } else {
            // No way to unregister: leave a type that nothing can be made from.
            talon::ComponentType none;
            none.name = name_;
            talon::ComponentRegistry::Add(std::move(none));
        }
    }
    StandInRegistration(const StandInRegistration&) = delete;
    StandInRegistration& operator=(const StandInRegistration&) = delete;

private:
    std::string name_;
    std::optional<talon::ComponentType> saved_;
};

// The mission manager as the panel and the map see it: the refuel call and the star table.
class FakeManageMission : public talon::Component {
public:
    int refuelCalls = 0;
    bool entersRefuelStep = true;  // as the real one does: the refuel screen stops the drive
    std::vector<int> tabStar;
    void LoadingRefuel() {
        ++refuelCalls;
        if (entersRefuelStep) Config::Step = Config::stepRefuel;
    }
    static talon::ComponentType Type() {
        return talon::TypeBuilder<FakeManageMission>("ManageMission")
            .field("tabStar", &FakeManageMission::tabStar)
            .method("LoadingRefuel", &FakeManageMission::LoadingRefuel)
            .build();
    }
};

// The control layout's fields the panel and the speed readout read.
class FakeManageGUI : public talon::Component {
public:
    talon::Rect rectPause;
    float padY_8 = 8.0f;
    static talon::ComponentType Type() {
        return talon::TypeBuilder<FakeManageGUI>("ManageGUI")
            .field("rectPause", &FakeManageGUI::rectPause)
            .field("padY_8", &FakeManageGUI::padY_8)
            .build();
    }
};

// The map button: the layout writes its rectangle before the map starts.
class FakeGuiButtonRect : public talon::Component {
public:
    talon::Rect myRect;
    static talon::ComponentType Type() {
        return talon::TypeBuilder<FakeGuiButtonRect>("GuiButtonRect").field("myRect", &FakeGuiButtonRect::myRect).build();
    }
};

// A mission pad: its mission Id and catalogue number.
class FakeStartMission : public talon::Component {
public:
    int ID = 1;
    int nbMission = 1;
    static talon::ComponentType Type() {
        return talon::TypeBuilder<FakeStartMission>("StartMission")
            .field("ID", &FakeStartMission::ID)
            .field("nbMission", &FakeStartMission::nbMission)
            .build();
    }
};

}  // namespace panel_test
