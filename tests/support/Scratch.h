#pragma once
// A folder of this test process's own under the system's temporary directory, removed when the
// process ends, so two suites run at once on one machine never write the same file. (Tests that
// take pictures write them where their environment variable says instead, to be kept.)
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace test {

inline const std::filesystem::path& ScratchDir() {
    struct Folder {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("rb-tests-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    return folder.path;
}

} // namespace test
