#pragma once

// Result buffers: the linked lists of typed values through which the editor services answer
// (system variables, entity property lists, containers of a nested pick), with entity names and
// points in their plain array forms. Every list the host hands out belongs to the caller, who
// releases it with kyedRelRb; strings in it are allocated with malloc.

#include <cstdint>
#include <string_view>

#include "host/db/KyChar.h"
#include "host/db/KyResultCodes.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef std::int64_t ads_name[2];
typedef ads_real ads_matrix[4][4];

union ads_u_val {
  ads_real rreal;
  ads_real rpoint[3];
  short rint;
  KyChar* rstring;
  std::int64_t rlname[2];
  std::int32_t rlong;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  ads_u_val resval;
};

// A new buffer of `type` with a zero value and no successor; the caller owns it.
resbuf* kyutNewRb(int type);

// Releases a whole list, with the strings it holds. Null is allowed.
int kyedRelRb(resbuf* rb);

// True when a buffer of this type holds a string (RTSTR and the text group codes of property
// lists), so that releasing it frees that string too.
bool kyutRbHoldsString(int type);

namespace ky::ed {

// A malloc'ed copy of `text`, as a buffer's string.
KyChar* newRbString(std::u16string_view text);

}  // namespace ky::ed
