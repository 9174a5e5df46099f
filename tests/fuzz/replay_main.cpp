// Runs a fuzz target over files and folders of inputs, the way libFuzzer
// runs a corpus, for builds without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target this runner is linked with, under the entry point name libFuzzer
// uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Run(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The return value isn't needed: the targets report a broken rule by aborting, which ends the
  // whole run at that input.
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  size_t inputs = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(argv[i])) {
      // Only files directly in the folder are taken; subfolders are not entered.
      for (const auto& e : std::filesystem::directory_iterator(argv[i]))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.emplace_back(argv[i]);
    }
    // Directory order is unspecified, so sorting makes runs repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) Run(f);
    inputs += files.size();
  }
  std::printf("replayed %zu inputs\n", inputs);
  // A run that found no inputs, such as one over an empty folder, fails instead of passing
  // unnoticed.
  return inputs > 0 ? 0 : 1;
}
