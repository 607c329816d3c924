// Runs saved fuzzer inputs once each through the fuzz target, without libFuzzer: every file
// named, and every file in every folder named. Ends with status 0 when all ran through; a
// broken rule aborts as under the fuzzer.
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int runFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::printf("%s: %zu bytes\n", path.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    int failed = 0;
    int ran = 0;
    for (int i = 1; i < argc; i++) {
        struct stat info;
        if (stat(argv[i], &info) != 0) {
            std::fprintf(stderr, "no such file or folder: %s\n", argv[i]);
            failed++;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            failed += runFile(argv[i]);
            ran++;
            continue;
        }
        std::vector<std::string> names;
        if (DIR *dir = opendir(argv[i])) {
            while (const dirent *entry = readdir(dir)) {
                if (entry->d_name[0] != '.') {
                    names.push_back(entry->d_name);
                }
            }
            closedir(dir);
        }
        for (const std::string &name : names) {
            failed += runFile(std::string(argv[i]) + "/" + name);
            ran++;
        }
    }
    std::printf("%d inputs ran\n", ran);
    return failed == 0 && ran > 0 ? 0 : 1;
}
