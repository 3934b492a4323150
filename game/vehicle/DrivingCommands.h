// What the input routers may ask of the driven truck: the driving commands of PlayerMove,
// behind an interface so a router's decisions can be checked without a truck, a camera or
// a map; PlayerMoveCommands is the one the game uses.
#pragma once

class DrivingCommands {
public:
    virtual ~DrivingCommands() = default;
    virtual void Forward(float force) = 0;
    virtual void Turn(float force) = 0;
    virtual void Breaks() = 0;
    virtual void ShowMap(int b) = 0;
    virtual void ResetView(int b) = 0;
    virtual void RotateView(float x, float y) = 0;
};
