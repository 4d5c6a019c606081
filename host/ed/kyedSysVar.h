#pragma once

// System variables: settings of the editor and of the working drawing, read and written by name
// (case does not matter) through typed result buffers.
//
//   ERRNO        short   the code of the last editor error (7: a pick found nothing)
//   FIELDDISPLAY short   0 or 1: whether fields are shown with a background
//   LUNITS       short   1 to 5: linear units (scientific, decimal, engineering, architectural,
//                        fractional), kept in the working drawing
//   LUPREC       short   0 to 8: decimal places of lengths, kept in the working drawing
//   AUNITS       short   0 to 4: angular units (degrees, deg/min/sec, grads, radians,
//                        surveyor's), kept in the working drawing
//   AUPREC       short   0 to 8: decimal places of angles, kept in the working drawing
//   ANGBASE      real    direction of angle 0, in radians, kept in the working drawing
//   ANGDIR       short   0 counter-clockwise, 1 clockwise, kept in the working drawing

#include "host/ed/kyedResbuf.h"

// Fills `result` (a single buffer, not a list) with the variable's value: RTSHORT, RTLONG or
// RTREAL; text as RTSTR with a malloc'ed string the caller frees. RTERROR for an unknown name.
int kyedGetVar(const KyChar* sym, resbuf* result);

// Sets the variable from `value`: a short or long for integer variables, a real, angle, short or
// long for real ones, a string for text ones. RTERROR, with nothing changed, for an unknown name,
// a value of another type, or one outside the variable's range.
int kyedSetVar(const KyChar* sym, const resbuf* value);
