/*
 * Gives a jump state as readable text; Unknown and unlisted values both read "Unknown".
 */
#include "monsters/base/BodyJumpState.h"

namespace game {

const char* BodyJumpStateName(BodyJumpState s) {
    switch (s) {
    case BodyJumpState::Jumping: return "Jumping";
    case BodyJumpState::Done: return "Done";
    default: return "Unknown";
    }
}

} // namespace game
