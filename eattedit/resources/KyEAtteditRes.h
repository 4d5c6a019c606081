/*
 * Fixes the numbers by which the editor's texts and dialog templates are found. The string table
 * pairs each text number with its wording, the templates carry the dialog numbers, and the session
 * code passes the same constants when it loads a text or adds a tab. Both sides compile them in,
 * so a changed number means rebuilding both.
 */
#pragma once

// Numbers of the texts and dialog templates of the resource module "KyEAtteditRes.dll", shared
// by the module, which loads them by number, and the resource module, which holds them.

#include "host/win/WinTypes.h"

// Justification labels, one per row of the justification list.
inline constexpr UINT kStrJustifyAligned = 11;
inline constexpr UINT kStrJustifyBottomCenter = 12;
inline constexpr UINT kStrJustifyBottomLeft = 13;
inline constexpr UINT kStrJustifyBottomRight = 14;
inline constexpr UINT kStrJustifyCenter = 15;
inline constexpr UINT kStrJustifyFit = 16;
inline constexpr UINT kStrJustifyLeft = 17;
inline constexpr UINT kStrJustifyMiddle = 18;
inline constexpr UINT kStrJustifyMiddleCenter = 19;
inline constexpr UINT kStrJustifyMiddleLeft = 20;
inline constexpr UINT kStrJustifyMiddleRight = 21;
inline constexpr UINT kStrJustifyRight = 22;
inline constexpr UINT kStrJustifyTopCenter = 23;
inline constexpr UINT kStrJustifyTopLeft = 24;
inline constexpr UINT kStrJustifyTopRight = 25;

// From here on the numbers have gaps, such as 27 and 31: a text's number must be unique, not
// consecutive.
inline constexpr UINT kStrAttributeTab = 26;
inline constexpr UINT kStrHelpPrefix = 28;
inline constexpr UINT kStrDialogCaption = 29;
inline constexpr UINT kStrCommandLocalName = 30;
inline constexpr UINT kStrHelpTopic = 32;
inline constexpr UINT kStrJustificationVertical = 34;
inline constexpr UINT kStrLockedLayer = 35;
inline constexpr UINT kStrSelectionCancelled = 36;
inline constexpr UINT kStrNoEditableAttribute = 37;
inline constexpr UINT kStrNotABlock = 38;
inline constexpr UINT kStrSaveChanges = 40;
inline constexpr UINT kStrPromptHeader = 41;
inline constexpr UINT kStrPropertiesTab = 42;
inline constexpr UINT kStrSelectPrompt = 43;
inline constexpr UINT kStrNothingPicked = 44;
inline constexpr UINT kStrTagHeader = 45;
inline constexpr UINT kStrTextOptionsTab = 46;
inline constexpr UINT kStrValueHeader = 48;
inline constexpr UINT kStrObliqueRange = 49;
inline constexpr UINT kStrEditMTextTip = 50;
inline constexpr UINT kStrBlockMissing = 51;

// The session's constructor takes this number from a constant of its own, also 101, so the two
// must change together.
inline constexpr UINT kDialogMain = 101;
inline constexpr UINT kDialogAttributeTab = 102;
inline constexpr UINT kDialogTextTab = 103;
inline constexpr UINT kDialogPropertiesTab = 104;
