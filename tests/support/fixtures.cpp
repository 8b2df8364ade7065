/*
 * Resolves fixture names to paths under one folder and reads them whole; fixtureBytes goes through
 * fixturePath, so a missing file throws before a stream is opened.
 */
#include "support/fixtures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "test_paths.h"

namespace kesta::test {

std::string fixturesFolder() { return KESTA_FIXTURES_DIR; }

std::string fixturePath(const std::string& name) {
    const std::string path = fixturesFolder() + "/" + name;
    // With ec a failed lookup returns false instead of throwing filesystem_error, so the message
    // below still names the fixture.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("the fixture " + name + " is missing: no file " + path);
    return path;
}

std::string fixtureBytes(const std::string& name) {
    const std::string path = fixturePath(name);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open throws here; an empty file gives an empty string.
    if (!in.good() && !in.eof()) throw std::runtime_error("the fixture " + name + " cannot be read: " + path);
    return bytes;
}

}  // namespace kesta::test
