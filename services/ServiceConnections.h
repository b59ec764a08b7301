#pragma once
// Binds what the start-up code asks of ads, analytics and remote values to the game's services.
// Runs when the services library loads; call it again after clearing the bindings.
namespace game {

void ConnectGameServices();

} // namespace game
