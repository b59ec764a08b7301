// Every mechanism template builds, wires its references and runs for a while without a warning.
#include "tests/support/game/ContentFixture.h"

namespace {

class MechanismTemplates : public test::ContentTest {};

TEST_F(MechanismTemplates, BuildAndRunQuietly) {
    SpawnQuietly({"level/key", "level/door-key", "level/door", "level/switch", "level/switch-press", "level/press-group",
                  "level/box", "level/moving-platform", "level/moving-platform-key", "level/moveable-ground",
                  "level/elevator-path", "level/elevator-arrow", "level/island-infinity", "level/island", "level/island-scale",
                  "level/platform-scale", "level/jelly", "level/rotate-bridge", "level/rock",
                  "level/seesaw", "level/seesaw-light", "level/slide-rainbow"});
}

} // namespace
