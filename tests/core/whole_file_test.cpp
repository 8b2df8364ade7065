// A file written whole or not at all: what the target holds after a success and after each
// failure, the permissions, the names at the folder's limit, and the system's own error text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "platform/files/whole_file.h"
#include "support/file_faults.h"

using namespace kesta;
using files::detail::SystemCalls;

namespace {

void put(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t modeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Calls that fail as a failing disk does.
ssize_t failingWrite(int, const void*, std::size_t) {
    errno = EIO;
    return -1;
}
int failingFsync(int) {
    errno = EIO;
    return -1;
}
int failingClose(int fd) {
    ::close(fd);
    errno = EDQUOT;  // as a network file system reports a quota met when it flushes at close
    return -1;
}
int failingRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}
// A write that takes a few bytes at a time and is interrupted now and then.
ssize_t choppyWrite(int fd, const void* data, std::size_t size) {
    static int calls = 0;
    if (++calls % 3 == 0) {
        errno = EINTR;
        return -1;
    }
    return ::write(fd, data, std::min<std::size_t>(size, 7));
}

const std::string kEarlier("the earlier file,\n\0with a zero byte", 35);
const std::string kNew(20000, 'n');  // more than a buffered writer keeps (16 KiB)

TEST(WholeFile, ReplacesTheFileOrLeavesTheEarlierOneAsItWas) {
    struct Case {
        const char* name;
        SystemCalls calls;
        bool written;
        int error;
    };
    const SystemCalls system = files::detail::systemCalls();
    const Case cases[] = {
        {"success", system, true, 0},
        {"a write fails", {failingWrite, system.fsync, system.close, system.rename}, false, EIO},
        {"short and interrupted writes", {choppyWrite, system.fsync, system.close, system.rename}, true, 0},
        {"the flush fails", {system.write, failingFsync, system.close, system.rename}, false, EIO},
        {"the close fails", {system.write, system.fsync, failingClose, system.rename}, false, EDQUOT},
        {"the rename fails", {system.write, system.fsync, system.close, failingRename}, false, EXDEV},
    };
    for (const Case& c : cases) {
        for (const bool earlier : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (earlier ? ", over an earlier file" : ", a new file"));
            test::TempDir dir;
            const std::string target = dir.file("记录.pdf");
            if (earlier) put(target, kEarlier);
            std::string error;
            bool ok = false;
            {
                files::detail::ReplacedSystemCalls replaced(c.calls);
                ok = files::writeWholeFile(target, kNew, &error);
            }
            EXPECT_EQ(ok, c.written);
            EXPECT_EQ(error, c.error ? std::strerror(c.error) : "");
            if (c.written) {
                EXPECT_EQ(test::readFile(target), kNew);
            } else if (earlier) {
                EXPECT_EQ(test::readFile(target), kEarlier);  // byte for byte
            }
            EXPECT_EQ(namesIn(dir.path()), (c.written || earlier ? std::vector<std::string>{"记录.pdf"}
                                                                  : std::vector<std::string>{}));
        }
    }
}

// A disk that fills up part way through: the system's own words for it, and nothing left.
TEST(WholeFile, AFullDiskSaysSoAndLeavesTheEarlierFile) {
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{16383}}) {
        SCOPED_TRACE(room);
        test::TempDir dir;
        const std::string target = dir.file("kesta.conf");
        put(target, kEarlier);
        files::WholeFile file(target);
        {
            test::DiskFullAfter full(room);
            ASSERT_TRUE(file.open());
            EXPECT_FALSE(file.write(kNew));
            EXPECT_FALSE(file.write("x"));  // a failed file stays failed
            EXPECT_FALSE(file.commit());
        }
        EXPECT_EQ(file.error(), "No space left on device");
        EXPECT_EQ(file.errorNumber(), ENOSPC);
        EXPECT_EQ(test::readFile(target), kEarlier);
        EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"kesta.conf"});
    }
}

// The same on the kernel's own limit, which fails the write with EFBIG.
TEST(WholeFile, AWriteThatTheSystemRefusesLeavesTheEarlierFile) {
    test::TempDir dir;
    const std::string target = dir.file("kesta.conf");
    put(target, kEarlier);
    std::string error;
    bool ok = true;
    {
        test::FileSizeLimit limit(100);
        ok = files::writeWholeFile(target, kNew.substr(0, 1000), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "File too large");
    EXPECT_EQ(test::readFile(target), kEarlier);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"kesta.conf"});
}

TEST(WholeFile, WhatIsNotCommittedLeavesNothing) {
    test::TempDir dir;
    const std::string target = dir.file("a.qzd");
    put(target, kEarlier);
    {
        files::WholeFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_EQ(namesIn(dir.path()).size(), 2u);
        EXPECT_TRUE(file.write(kNew));
    }  // dropped without commit
    {
        files::WholeFile file(target);
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(file.write(kNew));
        file.cancel();
        EXPECT_FALSE(file.commit());
    }
    {
        // A writer on the descriptor that met an error says so.
        files::WholeFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_EQ(::write(file.descriptor(), "abc", 3), 3);
        file.fail(ENOSPC);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(file.error(), "No space left on device");
    }
    EXPECT_EQ(test::readFile(target), kEarlier);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.qzd"});

    // What a writer puts through the descriptor is the file, once committed.
    files::WholeFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_EQ(::write(file.descriptor(), "0123456789", 10), 10);
    ASSERT_EQ(::lseek(file.descriptor(), 2, SEEK_SET), 2);
    ASSERT_EQ(::write(file.descriptor(), "ab", 2), 2);
    EXPECT_TRUE(file.write("cd"));
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(test::readFile(target), "01abcd6789");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"a.qzd"});
}

TEST(WholeFile, AReplacedFileKeepsItsPermissionsANewOneHasTheUmasks) {
    test::TempDir dir;
    const std::string kept = dir.file("kept");
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0444}}) {
        put(kept, kEarlier);
        ASSERT_EQ(::chmod(kept.c_str(), mode), 0);
        EXPECT_TRUE(files::writeWholeFile(kept, kNew));
        EXPECT_EQ(modeOf(kept), mode);
        EXPECT_EQ(test::readFile(kept), kNew);
    }
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        const std::string made = dir.file("made" + std::to_string(mask));
        const mode_t before = ::umask(mask);
        const bool ok = files::writeWholeFile(made, kNew);
        ::umask(before);
        EXPECT_TRUE(ok);
        EXPECT_EQ(modeOf(made), 0666 & ~mask) << mask;
    }
}

TEST(WholeFile, ANameAtTheFoldersLimit) {
    test::TempDir dir;
    const long limit = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);  // 255 on the usual file systems
    ASSERT_GT(limit, 16);
    const std::size_t most = static_cast<std::size_t>(limit);
    std::string chinese;
    while (chinese.size() + 3 <= most) chinese += "线";  // three bytes to a character
    chinese.append(most - chinese.size(), 'x');
    for (const std::string& name : {std::string(most, 'a'), chinese, std::string(most - 5, 'b') + ".pdf"}) {
        SCOPED_TRACE(name.size());
        const std::string target = dir.file(name);
        put(target, kEarlier);
        std::string error;
        EXPECT_TRUE(files::writeWholeFile(target, kNew, &error)) << error;
        EXPECT_EQ(test::readFile(target), kNew);
        ::unlink(target.c_str());
        EXPECT_TRUE(namesIn(dir.path()).empty());
    }
    // One byte more is no name: said as such, and nothing is left.
    std::string error;
    EXPECT_FALSE(files::writeWholeFile(dir.file(std::string(most + 1, 'c')), kNew, &error));
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    EXPECT_TRUE(namesIn(dir.path()).empty());
}

TEST(WholeFile, AMissingFolderIsSaid) {
    test::TempDir dir;
    std::string error;
    EXPECT_FALSE(files::writeWholeFile(dir.file("none/kesta.conf"), kNew, &error));
    EXPECT_EQ(error, std::strerror(ENOENT));
}

// A target that is a symbolic link (a settings file kept with the user's other files) stays a
// link: the file it leads to, through a chain, is replaced, beside itself.
TEST(WholeFile, ALinkStaysALink) {
    test::TempDir dir;
    std::filesystem::create_directory(dir.file("kept"));
    const std::string real = dir.file("kept/kesta.conf");
    put(real, kEarlier);
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("kept/kesta.conf", dir.file("second").c_str()), 0);
    ASSERT_EQ(::symlink(dir.file("second").c_str(), dir.file("first").c_str()), 0);
    EXPECT_TRUE(files::writeWholeFile(dir.file("first"), kNew));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("first")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("second")));
    EXPECT_EQ(test::readFile(real), kNew);
    EXPECT_EQ(modeOf(real), 0600u);
    EXPECT_EQ(namesIn(dir.file("kept")), std::vector<std::string>{"kesta.conf"});
    // A link to a file not yet there makes that file.
    ASSERT_EQ(::symlink("kept/new.conf", dir.file("dangling").c_str()), 0);
    EXPECT_TRUE(files::writeWholeFile(dir.file("dangling"), "x"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("dangling")));
    EXPECT_EQ(test::readFile(dir.file("kept/new.conf")), "x");
}

}  // namespace
