#pragma once
// One running game per saved-game folder: a lock file in the folder, held with flock for as long
// as the process lives. The kernel lets go when the process ends however it ends, so a lock left
// by a killed game never blocks the next start.
#include <string>

namespace eng {

class FolderLock {
public:
    static constexpr const char* kFileName = "game.lock";
    enum class Result { Held, InUse, Unlocked };

    // Takes the folder's lock. InUse: another running game holds it (its process id, when it wrote
    // one, in holder()). Unlocked: the lock file cannot be made (a read-only folder); play goes on.
    static Result Acquire(const std::string& dir);
    static void Release();
    static int holder();
};

} // namespace eng
