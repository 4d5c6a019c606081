/*
 * Gives the database classes their fixed numbers for open modes, visibility, line weights, text
 * alignment, reserved strings and units. The values are written out because they are the host's
 * own, so an enumerator must not be renumbered.
 */
#pragma once

// Enumerations shared by the database classes, with the host's numbers.

namespace KyDb {

enum OpenMode { kNotOpen = -1, kForRead = 0, kForWrite = 1, kForNotify = 2 };

// Visible is 0, so a value tested as a truth value is true for an invisible object.
enum Visibility { kVisible = 0, kInvisible = 1 };

enum LineWeight {
  kLnWt000 = 0,
  kLnWt005 = 5,
  kLnWt009 = 9,
  kLnWt013 = 13,
  kLnWt015 = 15,
  kLnWt018 = 18,
  kLnWt020 = 20,
  kLnWt025 = 25,
  kLnWt030 = 30,
  kLnWt035 = 35,
  kLnWt040 = 40,
  kLnWt050 = 50,
  kLnWt053 = 53,
  kLnWt060 = 60,
  kLnWt070 = 70,
  kLnWt080 = 80,
  kLnWt090 = 90,
  kLnWt100 = 100,
  kLnWt106 = 106,
  kLnWt120 = 120,
  kLnWt140 = 140,
  kLnWt158 = 158,
  kLnWt200 = 200,
  kLnWt211 = 211,
  // Negative, so these three cannot be mistaken for a weight, which is 0 or more.
  kLnWtByLayer = -1,
  kLnWtByBlock = -2,
  kLnWtByLwDefault = -3,
};

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// The kinds of kydbGetReservedString.
enum ReservedStringEnumType {
  kByLayer = 0,
  kByBlock = 1,
  kNone = 2,
  kContinuous = 3,
  kStandard = 4,
  kNormal = 5,
  kDefPoints = 6,
  kDefault = 7,
  kMissing = 8,
  kByColor = 9,
  kModel = 10,
  kGlobal = 11,
  kVS2DWireframe = 12,
  // Takes the value 13, the number of kinds, as long as they run from 0 without a gap.
  kReservedStringCount
};

// Linear units (LUNITS) and angular units (AUNITS).
enum UnitsValue {
  kUnitsScientific = 1,
  kUnitsDecimal = 2,
  kUnitsEngineering = 3,
  kUnitsArchitectural = 4,
  kUnitsFractional = 5
};
enum AngularUnits { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };

}  // namespace KyDb
