#pragma once

#include <string>

namespace eng {

// A library opened when a path first needs it rather than at start-up (the loader would map it,
// and everything it pulls in, on every run), its functions found by name. It stays loaded.
class SharedLib {
public:
    explicit SharedLib(const char* file);
    SharedLib(const SharedLib&) = delete;
    SharedLib& operator=(const SharedLib&) = delete;

    // Sets fn to the library's function of that name (null, and ok() false, when missing).
    template <typename F> void Get(F& fn, const char* name) { fn = reinterpret_cast<F>(Symbol(name)); }
    // Loaded, and every Get so far found its function; the failure was logged.
    bool ok() const { return ok_; }
    // Whether a SharedLib of this file was loaded in this process (what a run pulled in, for tests).
    static bool Opened(const char* file);

    // A table of a library's functions, filled by `fill(lib, table)`: every function, or (the
    // failure logged) none of them, with the table's `ok` false. The library stays loaded.
    template <typename Table, typename Fill> static Table OpenTable(const char* file, Fill fill) {
        Table t;
        SharedLib lib{file};
        fill(lib, t);
        t.ok = lib.ok();
        return t.ok ? t : Table{};
    }

private:
    void* Symbol(const char* name);
    std::string file_;
    void* handle_ = nullptr;
    bool ok_ = false;
};

} // namespace eng
