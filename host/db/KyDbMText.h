#pragma once

// Multi-line text: contents with formatting codes, location, boundary width, height,
// attachment, style, rotation and direction.

#include "host/db/CompactString.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"

class KyDbMText : public KyDbEntity {
 public:
  // The values run row by row, three to a row: for kMiddleRight, (6 - 1) / 3 = 1 is the middle row
  // and (6 - 1) % 3 = 2 the right column. setAttachment checks only the two ends of the range, so
  // the values must stay without gaps.
  enum AttachmentPoint {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
  };

  KyDbMText();
  KYDB_DECLARE_MEMBERS(KyDbMText)

  // The contents with their formatting codes; `contents()` allocates.
  KyChar* contents() const;
  // Points into the entity's own string: don't release it, and don't keep it across a change of
  // the contents.
  const KyChar* contentsConst() const { return m_mtext.contents.c_str(); }
  Qarn::ErrorStatus setContents(const KyChar* contents);
  // The contents without formatting codes.
  KyString text() const;

  KyGePoint3d location() const { return m_mtext.location; }
  Qarn::ErrorStatus setLocation(const KyGePoint3d& point);
  KyGeVector3d normal() const { return m_mtext.normal; }
  Qarn::ErrorStatus setNormal(const KyGeVector3d& normal);
  KyGeVector3d direction() const { return m_mtext.direction; }
  Qarn::ErrorStatus setDirection(const KyGeVector3d& direction);
  double rotation() const;
  Qarn::ErrorStatus setRotation(double radians);

  double width() const { return m_mtext.width; }
  Qarn::ErrorStatus setWidth(double width);
  double textHeight() const { return m_mtext.textHeight; }
  Qarn::ErrorStatus setTextHeight(double height);
  AttachmentPoint attachment() const { return m_mtext.attachment; }
  Qarn::ErrorStatus setAttachment(AttachmentPoint attachment);
  KyDbObjectId textStyle() const { return m_mtext.style; }
  Qarn::ErrorStatus setTextStyle(KyDbObjectId styleId);
  double lineSpacingFactor() const { return m_mtext.lineSpacingFactor; }
  Qarn::ErrorStatus setLineSpacingFactor(double factor);

  void applyDatabaseDefaults(KyDbDatabase& database) override;
  void fieldAttached(const KyChar* key, KyDbField& field) override;

 private:
  struct Data {
    ky::db::CompactString contents;
    KyGePoint3d location;
    KyGeVector3d normal = KyGeVector3d::kZAxis;
    // The X axis makes rotation() 0 for new text.
    KyGeVector3d direction = KyGeVector3d::kXAxis;
    double width = 0.0;
    double textHeight = 2.5;
    AttachmentPoint attachment = kTopLeft;
    // Stays unset until a caller gives a style or applyDatabaseDefaults takes the database's
    // current one.
    KyDbObjectId style;
    double lineSpacingFactor = 1.0;
  };
  Data m_mtext;
};
