#pragma once
// The game's start-up wiring, in one place: each library connects what the libraries below it
// ask of it (the start-up code's ads and analytics calls, the level loader's and the curtain's
// calls into the in-game hubs). The app runs it once before it boots the game; tests and
// benchmarks that boot the whole game run it the same way.
namespace game {

void ConnectGame();

} // namespace game
