#include "host/dxf/GroupStorage.h"

#include "host/dxf/Parallel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>

namespace ky::dxf {

namespace {

constexpr std::size_t kTouchedFrom = std::size_t{32} << 20;
constexpr std::size_t kBytesPerToucher = std::size_t{16} << 20;
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

}  // namespace

void* allocateGroupStorage(std::size_t bytes) {
  auto* storage = static_cast<char*>(::operator new(bytes));
  std::size_t threads = threadsFor(bytes, kTouchedFrom, kBytesPerToucher);
  if (threads > 1) {
    static const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    runOverStretches(bytes / page, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
      for (std::size_t i = begin; i < end; ++i) static_cast<volatile char*>(storage)[i * page] = 0;
    });
  }
  return storage;
}

void freeGroupStorage(void* storage) noexcept { ::operator delete(storage); }

void* allocateReaderStorage(std::size_t bytes) {
  if (bytes < kMappedFrom) return ::operator new(bytes);
  void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (storage == MAP_FAILED) throw std::bad_alloc();
  return storage;
}

void freeReaderStorage(void* storage, std::size_t bytes) noexcept {
  if (bytes < kMappedFrom)
    ::operator delete(storage);
  else
    ::munmap(storage, bytes);
}

}  // namespace ky::dxf
