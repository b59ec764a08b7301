#pragma once
// A game stopped dead at every moment something is saved: a child process plays a step on a copy
// of a saved game whose store ends the process right after its Nth commit, for N = 1, 2, ... until
// the step plays to its end without a stop. What each stop left is read back by `read`, which
// opens the copy as the next start would.
#include "engine/platform/PrefStore.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test {

// The store on a file that ends the process at once right after its Nth commit.
class StopAfterCommit : public eng::PrefBackend {
public:
    StopAfterCommit(const std::string& path, int stopAt) : inner_(path), stopAt_(stopAt) {}
    std::vector<Row> LoadAll() override { return inner_.LoadAll(); }
    bool Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) override {
        const bool ok = inner_.Commit(upserts, deletes, deleteAll);
        if (++commits_ == stopAt_) _exit(0);
        return ok;
    }

private:
    eng::SqlitePrefBackend inner_;
    int stopAt_;
    int commits_ = 0;
};

struct StopsSeen {
    std::vector<std::string> states;  // what the restart found after each stop; the last: played whole
    int stops = 0;
};

inline StopsSeen StopAtEachCommit(const std::filesystem::path& start, const std::filesystem::path& work,
                                  const std::function<void()>& play, const std::function<std::string(const std::string&)>& read) {
    constexpr int kPlayedToTheEnd = 3;
    StopsSeen seen;
    for (int stopAt = 1; stopAt < 200; ++stopAt) {
        const std::string run = (work / ("run-" + std::to_string(stopAt))).string();
        std::filesystem::copy(start, run);
        const pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (pid == 0) {
            eng::PrefStore::Close();
            eng::PrefStore::Open(std::make_unique<StopAfterCommit>((std::filesystem::path(run) / eng::PrefStore::kFileName).string(), stopAt));
            play();
            eng::PrefStore::Close();
            _exit(kPlayedToTheEnd);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status)) {
            ADD_FAILURE() << "the step crashed at stop " << stopAt;
            break;
        }
        seen.states.push_back(read(run));
        if (WEXITSTATUS(status) == kPlayedToTheEnd) break;
        ++seen.stops;
    }
    EXPECT_GT(seen.stops, 0) << "the step made no commit";
    return seen;
}

} // namespace test
