#pragma once

// Result buffers: the linked lists of typed values through which the editor services answer
// (system variables, entity property lists, containers of a nested pick), with entity names and
// points in their plain array forms. Every list the host hands out belongs to the caller, who
// releases it with kyedRelRb; strings in it are allocated with malloc.

#include <cstdint>

using KyChar = char16_t;

typedef double ads_real;
typedef ads_real ads_point[3];
typedef std::int64_t ads_name[2];
typedef ads_real ads_matrix[4][4];

// Value types of a result buffer that is not an entity property (those carry their group code).
enum {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
};

// Results of editor calls.
enum {
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
};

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

// A malloc'ed copy of `text`, as a buffer's string.
KyChar* kyutNewString(const KyChar* text);
