// Fuzzes the progress-file reader with libFuzzer, under AddressSanitizer and UBSan.
//
// Build (needs clang++; the main build stays on g++):
//   cmake -S . -B build-fuzz -G Ninja -DCC_FUZZ=ON && cmake --build build-fuzz --target progress_reader_fuzz
// Run for two minutes on a scratch copy of the seed corpus (new finds land in the copy):
//   mkdir -p /tmp/progress-corpus && cp tests/progress/fuzz/corpus/progress/* /tmp/progress-corpus/
//   build-fuzz/tests/progress/fuzz/bin/progress_reader_fuzz -max_total_time=120 -max_len=4096 /tmp/progress-corpus
// or simply: cmake --build build-fuzz --target run_progress_reader_fuzz
// A crash leaves crash-<hash> in the working folder; add a minimised copy to the corpus as
// broken-<what>.dat (or valid-<what>.dat) so the replay test keeps it fixed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "progress/NrbfFormat.h"
#include "progress/NrbfReader.h"
#include "progress/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nrbf::ReadResult result = nrbf::readLevelData(std::span(data, size));
  if (result.data.has_value() == !result.error.empty()) __builtin_trap();  // exactly one of the two
  if (!result.data) return 0;

  // Whatever the reader takes, the writer writes back and the reader reads the same again.
  std::optional<std::vector<uint8_t>> again = nrbf::writeLevelData(*result.data);
  if (!again) {
    if (size + 512 < nrbf::kMaxStreamBytes) __builtin_trap();  // only a near-limit input may not fit
    return 0;
  }
  nrbf::ReadResult back = nrbf::readLevelData(*again);
  if (!back.data || !(*back.data == *result.data)) __builtin_trap();
  return 0;
}
