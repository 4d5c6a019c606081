// Runs the fuzz target over every file of the folders given, for compilers without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[i])) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      // Prefixes of growing length, and always the whole file, which the steps may pass over.
      auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
      for (std::size_t length = 0; length < bytes.size(); length += 1 + length / 8)
        LLVMFuzzerTestOneInput(data, length);
      LLVMFuzzerTestOneInput(data, bytes.size());
      ++count;
    }
  }
  std::printf("%d seed files replayed\n", count);
  return count > 0 ? 0 : 1;
}
