#pragma once

// Distances and angles as texts in the working database's units (LUNITS, LUPREC, AUNITS,
// AUPREC, ANGBASE, ANGDIR); a unit argument of -1 means the current one. Angles are radians
// inside the program; read angles are brought into [0, 2π). ANGBASE and ANGDIR apply to
// surveyor's bearings, which name absolute directions.
//
// Each returns RTNORM, or RTERROR for text that is not a number in that unit (or a unit out of
// range, or a buffer too small, which is then left empty).

#include <cstddef>

#include "host/db/KyChar.h"

int kydbDisToF(const KyChar* text, int unit, double* value);
int kydbAngToF(const KyChar* text, int unit, double* value);

// With the given precision (-1: LUPREC or AUPREC).
int kydbRToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength);
int kydbAngToS(double value, int unit, int precision, KyChar* buffer, std::size_t bufferLength);

// With the most precision the unit shows (8 places, 1/256 for fractions), trailing zeros
// dropped, so that reading the text back gives the value.
int kydbRToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength);
int kydbAngToSHighPrecision(double value, int unit, KyChar* buffer, std::size_t bufferLength);
