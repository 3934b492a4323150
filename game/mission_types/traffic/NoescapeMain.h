// Push them off: opponents drive along a bridge; each one crashed or pushed off counts,
// and the mission ends once opt2 of them are gone, knocked out or escaped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ManageMission;
class Write;

class NoescapeMain : public talon::Component {
public:
    talon::Ref<Write> myWrite;
    talon::Ref<ManageMission> manageMission;

    void isOUT(int playMusic);
    void finishOK();
    void missionFin();

    static int Stars(int knockedOut, float star3, float star2);

protected:
    void Awake() override;
    void Start() override;

private:
    void oneGone();
};
