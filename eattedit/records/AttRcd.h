#pragma once

// The editor's memory of one editable attribute of the block reference being edited: plain
// public data that the loader fills and the tabs and the session read and write directly.

#include <cstdint>

#include "host/db/KyCmColor.h"
#include "host/db/KyDbObjectId.h"
#include "host/win/CObject.h"
#include "host/win/CString.h"

class KyDbField;
class KyDbMText;

class CAttRcd : public CObject {
 public:
  CAttRcd();
  // Releases the multi-line text copy. The field objects belong to the session's field
  // handling, which closes, writes back or deletes them before the record goes.
  ~CAttRcd() override;

  std::int32_t m_index;
  CString m_tag;
  CString m_layer;
  CString m_linetype;
  CString m_prompt;
  CString m_value;
  CString m_plotStyle;
  KyDbObjectId m_attributeId;
  KyDbObjectId m_styleId;
  std::int32_t m_mirroredInX;
  std::int32_t m_mirroredInY;
  std::int32_t m_duplicateTag;
  KyCmColor m_entityColor;
  double m_height;
  double m_rotation;
  double m_oblique;
  double m_widthFactor;
  double m_boundaryWidth;
  bool m_annotative;
  bool m_blockAnnotative;
  std::int32_t m_horizontalMode;
  std::int32_t m_verticalMode;
  std::int32_t m_mtextAttachment;
  std::int32_t m_entityLineWeight;
  KyDbField* m_pField;
  KyDbField* m_pSourceField;
  std::int32_t m_isMText;
  KyDbMText* m_pMText;
};

// Deletes every record of `records` and empties the list.
void DeleteAttRcds(CObList& records);
