#pragma once
// Where a stack member is in its current jump; both kinds of stack use it.

namespace game {

enum class BodyJumpState { Unknown = 0, Jumping = 1, Done = 2 };

const char* BodyJumpStateName(BodyJumpState s);

} // namespace game
