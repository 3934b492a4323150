// The driving commands of the input routers passed straight to the player's PlayerMove:
// what the routers use in the game.
#pragma once

#include "game/vehicle/DrivingCommands.h"

class PlayerMove;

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
