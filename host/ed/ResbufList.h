#pragma once

// Builds a result-buffer list in order, for the services that answer with one.

#include <string_view>

#include "host/db/KyDbObjectId.h"
#include "host/db/KyGe.h"
#include "host/ed/kyedResbuf.h"

namespace ky::ed {

class ResbufList {
 public:
  ResbufList() = default;
  ResbufList(const ResbufList&) = delete;
  ResbufList& operator=(const ResbufList&) = delete;
  ~ResbufList() { kyedRelRb(m_head); }

  void addText(int code, std::u16string_view text);
  void addPoint(int code, const KyGePoint3d& point);
  void addVector(int code, const KyGeVector3d& vector);
  void addReal(int code, double value);
  void addShort(int code, int value);
  void addLong(int code, long value);
  void addName(int code, KyDbObjectId id);

  // Hands the list to the caller, who releases it with kyedRelRb.
  resbuf* release();

 private:
  resbuf* add(int code);

  resbuf* m_head = nullptr;
  resbuf* m_tail = nullptr;
};

// The first buffer of `list` with type (group code) `code`, or null.
const resbuf* findGroup(const resbuf* list, int code);

}  // namespace ky::ed
