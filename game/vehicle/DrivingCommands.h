// What the input routers may ask of the driven truck: the driving commands of PlayerMove,
// behind an interface so a router's decisions can be checked without a truck, a camera or
// a map. PlayerMoveCommands passes them straight to the player's PlayerMove.
#pragma once

class PlayerMove;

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

class PlayerMoveCommands final : public DrivingCommands {
public:
    explicit PlayerMoveCommands(PlayerMove& move) : move_(move) {}
    void Forward(float force) override;
    void Turn(float force) override;
    void Breaks() override;
    void ShowMap(int b) override;
    void ResetView(int b) override;
    void RotateView(float x, float y) override;

private:
    PlayerMove& move_;
};
