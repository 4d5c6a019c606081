/*
 * Holds the wording of every text constant and hands it to the module's resource table as a
 * pointer and a count. kyResourceTable stores both once, when its static table is first built, so
 * the array must stay in place as long as the module is loaded.
 */
#include "eattedit/resources/ResourceTables.h"

#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"

namespace {

// One row per text constant, in rising order of number. Some messages, such as the locked-layer
// one, start with a line break that belongs to the text. The limits in the oblique message are
// plain words and do not follow a change in the code.
const ky::win::StringResource kStrings[] = {
    {kStrJustifyAligned, u"Aligned"},
    {kStrJustifyBottomCenter, u"Bottom center"},
    {kStrJustifyBottomLeft, u"Bottom left"},
    {kStrJustifyBottomRight, u"Bottom right"},
    {kStrJustifyCenter, u"Center"},
    {kStrJustifyFit, u"Fit"},
    {kStrJustifyLeft, u"Left"},
    {kStrJustifyMiddle, u"Middle"},
    {kStrJustifyMiddleCenter, u"Middle center"},
    {kStrJustifyMiddleLeft, u"Middle left"},
    {kStrJustifyMiddleRight, u"Middle right"},
    {kStrJustifyRight, u"Right"},
    {kStrJustifyTopCenter, u"Top center"},
    {kStrJustifyTopLeft, u"Top left"},
    {kStrJustifyTopRight, u"Top right"},
    {kStrAttributeTab, u"Attribute"},
    {kStrHelpPrefix, u"EAttEdit"},
    {kStrDialogCaption, u"Enhanced Attribute Editor"},
    {kStrCommandLocalName, u"EATTEDIT"},
    {kStrHelpTopic, u"EnhancedAttributeEditorDialog"},
    {kStrJustificationVertical, u"This justification cannot be used with a vertical text style."},
    {kStrLockedLayer, u"\nThe block or one of its attributes is on a locked layer."},
    {kStrSelectionCancelled, u"\nNo block selected."},
    {kStrNoEditableAttribute, u"\nThis block has no editable attributes."},
    {kStrNotABlock, u"\nThe selected object is not a block."},
    {kStrSaveChanges, u"Apply the changes made to this block before selecting another?"},
    {kStrPromptHeader, u"Prompt"},
    {kStrPropertiesTab, u"Properties"},
    {kStrSelectPrompt, u"\nSelect a block: "},
    {kStrNothingPicked, u"\nNothing found there."},
    {kStrTagHeader, u"Tag"},
    {kStrTextOptionsTab, u"Text Options"},
    {kStrValueHeader, u"Value"},
    {kStrObliqueRange, u"The oblique angle must lie between -85 and 85 degrees."},
    {kStrEditMTextTip, u"Edit the multiline value in place"},
    {kStrBlockMissing, u"\nThe block this reference shows is not defined in the drawing."},
};

}  // namespace

// No closing row marks the end, so a reader must stop at the count.
const ky::win::StringResource* ResourceStrings() { return kStrings; }
// Taken from the array, now 36 rows, so a new row is counted without a change here.
std::size_t ResourceStringCount() { return std::size(kStrings); }
