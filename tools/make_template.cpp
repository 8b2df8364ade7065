// make_template <output path>: writes the document template from the table declarations.
//
// The template is written under a fresh folder beside the output and renamed into place only
// when it is complete, so a failed run never leaves a half template at the output path.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "schema/tables.h"

namespace fs = std::filesystem;

namespace {

// A folder made with mkdtemp beside the output; removed with whatever it still holds.
class WorkFolder {
public:
    explicit WorkFolder(const fs::path& besideOf) {
        const fs::path parent = besideOf.has_parent_path() ? besideOf.parent_path() : fs::path(".");
        std::string pattern = (parent / ("." + besideOf.filename().string() + ".XXXXXX")).string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data()))
            throw std::system_error(errno, std::generic_category(),
                                    "cannot make a work folder in " + parent.string());
        path_ = buf.data();
    }
    ~WorkFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0') {
        std::cerr << "usage: make_template <output path>\n";
        return 2;
    }
    const fs::path output(argv[1]);
    try {
        WorkFolder work(output);
        const fs::path staged = work.path() / output.filename();
        kesta::schema::writeTemplate(staged.string());
        fs::rename(staged, output);  // same folder, so the output is replaced in one step
    } catch (const std::exception& e) {
        std::cerr << "make_template: cannot write " << output.string() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
