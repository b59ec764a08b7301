#pragma once
// What the ball asks of the pets: the flower pet placed in a level (taken over by the ball's own
// pet) and the skill trail that moves along when the ball changes parent.
namespace game {
void ConnectPets();
} // namespace game
