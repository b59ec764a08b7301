// Every force and terrain template (and the music-block platform) builds, wires its references and runs for a while without a
// warning.
#include "tests/support/game/ContentFixture.h"

namespace {

class ForceTemplates : public test::ContentTest {};

TEST_F(ForceTemplates, BuildAndRunQuietly) {
    SpawnQuietly({"force/music-block", "force/conveyor", "force/fan", "force/gear", "force/energy-bean", "force/energy-gun",
                  "force/energy-bullet", "level/platform-scale-music"});
}

} // namespace
