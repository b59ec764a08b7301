#pragma once
// Binds what the start-up code asks of ads, analytics and remote values to the game's services.
// The app's start-up wiring runs it; call it again after clearing the bindings.
namespace game {

void ConnectGameServices();

} // namespace game
