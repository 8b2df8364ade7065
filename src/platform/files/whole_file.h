// A file written whole or not at all.
//
// The bytes go into a new file beside the target (a unique name in the same folder, made with
// O_EXCL); every write is checked, the file is flushed to the disk (fsync) and closed, each
// checked, and only then does it take the target's name (rename, then the folder is flushed).
// A target that is a symbolic link stays one: the file it leads to is the one replaced.
// Any failure removes the new file and leaves whatever file had the name exactly as it was. The
// error is the system's own text ("No space left on device"), for a message that says why.
//
// A buffered writer that reports success after a failed flush (Qt 6.4's QSaveFile with a write
// of under 16 KiB, for one) cannot be used for files the program promises to keep whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kesta::files {

class WholeFile {
public:
    explicit WholeFile(std::string target);
    ~WholeFile();  // cancels what was not committed
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Creates the new file beside the target. A target that exists keeps its permissions; a new
    // one gets 0666 less the umask, as any file the program creates.
    bool open();
    bool isOpen() const { return fd_ >= 0; }
    // Writes all of it (short writes and EINTR continued); false, with the error kept, at the
    // first failure, after which every further write and the commit fail too.
    bool write(const void* data, std::size_t size);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // The descriptor of the new file, for a writer that needs one (reads and seeks allowed);
    // what is written through it must be followed by commit(), which flushes it.
    int descriptor() const { return fd_; }
    // Flushes, closes and renames; true only when the target now holds every byte written.
    bool commit();
    // Removes the new file; the target is untouched.
    void cancel();

    const std::string& target() const { return target_; }
    const std::string& temporaryPath() const { return temp_; }
    // The failure's text, empty while nothing failed.
    const std::string& error() const { return error_; }
    // The failure's errno (0 while nothing failed).
    int errorNumber() const { return errno_; }
    // Marks the file as failed from outside (a writer on the descriptor that met an error).
    void fail(int errorNumber);

private:
    std::string target_;
    std::string final_;  // the target with its symbolic links followed
    std::string temp_;
    int fd_ = -1;
    std::string error_;
    int errno_ = 0;
};

// Writes bytes to path whole or not at all; on failure error (when given) says why.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
}  // namespace kesta::files
