#pragma once

// Clears the session's live writing while the program itself fills a control, and restores it:
// a fill must not start the value box's delayed write.
class LiveApplyPause {
 public:
  explicit LiveApplyPause(int& liveApply) : m_liveApply(liveApply), m_saved(liveApply) { m_liveApply = 0; }
  ~LiveApplyPause() { m_liveApply = m_saved; }
  LiveApplyPause(const LiveApplyPause&) = delete;
  LiveApplyPause& operator=(const LiveApplyPause&) = delete;

 private:
  int& m_liveApply;
  int m_saved;
};
