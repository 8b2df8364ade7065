// Helpers of the core tests: a temporary folder, file contents, and the number of the
// document error an action raises.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "platform/db/db_error.h"

namespace kesta::test {

class TempDir {
public:
    TempDir() {
        const char* t = std::getenv("TMPDIR");
        std::string tmpl = std::string(t && *t ? t : "/tmp") + "/kesta_db_XXXXXX";
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp");
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A private copy of a shared file (the built template) in a temporary folder: a test that opens
// the document itself holds its lock, so parallel test programs must not open one file at once.
class FileCopy {
public:
    explicit FileCopy(const std::string& from) : path_(dir_.file(std::filesystem::path(from).filename().string())) {
        std::filesystem::copy_file(from, path_);
    }
    const std::string& path() const { return path_; }

private:
    TempDir dir_;
    std::string path_;
};

// The error number that f raises, 0 when it raises none.
template <class F>
int errorOf(F&& f) {
    try {
        f();
    } catch (const db::DbError& e) {
        return e.number;
    }
    return 0;
}

}  // namespace kesta::test
