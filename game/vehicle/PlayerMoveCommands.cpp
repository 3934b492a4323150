/*
 * Each command goes unchanged to the PlayerMove held by reference, which must therefore outlive
 * this object; the step checks happen there.
 */
#include "game/vehicle/PlayerMoveCommands.h"

#include "game/vehicle/PlayerMove.h"

void PlayerMoveCommands::Forward(float force) { move_.Forward(force); }
void PlayerMoveCommands::Turn(float force) { move_.Turn(force); }
void PlayerMoveCommands::Breaks() { move_.Breaks(); }
void PlayerMoveCommands::ShowMap(int b) { move_.ShowMap(b); }
void PlayerMoveCommands::ResetView(int b) { move_.ResetView(b); }
void PlayerMoveCommands::RotateView(float x, float y) { move_.RotateView(x, y); }
