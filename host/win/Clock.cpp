/*
 * Supplies the clock in use, which is a virtual clock built on first use unless another is
 * installed, and a real clock that counts from its own construction.
 */
#include "host/win/Clock.h"

#include <chrono>
#include <thread>

namespace ky::win {

namespace {

// A steady clock never runs backwards, so setting the system time does not disturb the
// differences.
uint64_t steadyMilliseconds() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

VirtualClock& builtInClock() {
  static VirtualClock clock;
  return clock;
}

Clock* g_clock = nullptr;

}  // namespace

RealClock::RealClock() : m_start(steadyMilliseconds()) {}

uint64_t RealClock::now() const { return steadyMilliseconds() - m_start; }

void RealClock::advance(uint64_t milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

Clock& clock() { return g_clock ? *g_clock : builtInClock(); }

void setClock(Clock* clock) { g_clock = clock; }

}  // namespace ky::win
