#pragma once

// The time that timers and message times are measured on. Tests and session scripts use a
// virtual clock that moves only when told to; a person driving the program gets the real one.

#include <cstdint>

namespace ky::win {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start.
  virtual uint64_t now() const = 0;
  // Lets time pass: the virtual clock jumps, the real clock sleeps.
  virtual void advance(uint64_t milliseconds) = 0;
};

class VirtualClock final : public Clock {
 public:
  uint64_t now() const override { return m_now; }
  void advance(uint64_t milliseconds) override { m_now += milliseconds; }

 private:
  uint64_t m_now = 0;
};

class RealClock final : public Clock {
 public:
  RealClock();
  uint64_t now() const override;
  void advance(uint64_t milliseconds) override;

 private:
  uint64_t m_start;
};

// The clock in use; a virtual clock until another is installed. The caller keeps ownership of
// the clock it installs; null puts the built-in virtual clock back.
Clock& clock();
void setClock(Clock* clock);

}  // namespace ky::win
