#pragma once
// Timed input from a text file for headless runs and tests (`--script FILE`). One event a line:
//
//   # comments and blank lines are skipped
//   t=1.50 down RightArrow        key down at 1.5 s of unscaled time
//   t=2.00 up RightArrow
//   f=120 tap Space               key down at frame 120, up on the next frame
//   t=3 pointer down 0 540 200    pointer 0 down at (540, 200) pixels, origin lower-left
//   t=3.2 pointer move 0 600 200
//   t=3.4 pointer up 0 600 200
//   t=5 pause / t=6 resume / t=60 quit
//
// Events fire in the input phase of the first frame at or after their time, in file order among
// those due together. A line that cannot be read is logged with its number and skipped.
#include <string>

namespace eng {

class ScriptedInput {
public:
    static bool LoadFile(const std::string& path);
    // Replaces the script with `text`; returns false when any line was rejected (the rest load).
    static bool LoadText(const std::string& text);
    static void Clear();
    static std::size_t remaining();
    static bool finished();

    // Called by Input::Sample: pushes every event that is due.
    static void Feed();
};

} // namespace eng
