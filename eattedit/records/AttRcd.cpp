/*
 * Gives a new record defined values for what the loader may leave unset, and releases what a
 * record owns. Emptying a list runs each record's destructor, which frees the multi-line text but
 * leaves the two field pointers alone.
 */
#include "eattedit/records/AttRcd.h"

#include "host/db/KyDbMText.h"

namespace {

KyCmColor InitialEntityColor() {
  KyCmColor color;
  color.setColorIndex(7);
  return color;
}

}  // namespace

// The index is always set by the loader; it starts at 0 so that no record holds garbage.
CAttRcd::CAttRcd()
    : m_index(0),
      m_mirroredInX(0),
      m_mirroredInY(0),
      m_duplicateTag(0),
      m_entityColor(InitialEntityColor()),
      m_height(0.0),
      m_rotation(0.0),
      m_oblique(0.0),
      m_widthFactor(0.0),
      m_boundaryWidth(0.0),
      m_annotative(false),
      m_blockAnnotative(false),
      m_horizontalMode(0),
      m_verticalMode(0),
      m_mtextAttachment(1),
      m_entityLineWeight(-1),
      m_pField(nullptr),
      m_pSourceField(nullptr),
      m_isMText(0),
      m_pMText(nullptr) {}

CAttRcd::~CAttRcd() { delete m_pMText; }

void DeleteAttRcds(CObList& records) {
  // GetNext moves the position on before the record it returned is deleted. The list holds
  // dangling pointers until RemoveAll, so nothing may read it in between.
  POSITION position = records.GetHeadPosition();
  while (position != nullptr) delete records.GetNext(position);
  records.RemoveAll();
}
