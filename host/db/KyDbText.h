#pragma once

// Single-line text: string, insertion point, alignment point, height, rotation, oblique angle,
// width factor, style, justification and mirroring. The points are the world's; the rotation
// is measured in the plane of the normal, from its X axis.

#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"

class KyDbText : public KyDbEntity {
 public:
  KyDbText();
  KYDB_DECLARE_MEMBERS(KyDbText)

  const KyChar* textStringConst() const { return m_text.string.c_str(); }
  KyChar* textString() const;
  Qarn::ErrorStatus setTextString(const KyChar* text);

  KyGePoint3d position() const { return m_text.position; }
  Qarn::ErrorStatus setPosition(const KyGePoint3d& point);
  // The justification point; equal to the position for left-baseline text.
  KyGePoint3d alignmentPoint() const { return m_text.alignmentPoint; }
  Qarn::ErrorStatus setAlignmentPoint(const KyGePoint3d& point);
  bool isDefaultAlignment() const;
  KyGeVector3d normal() const { return m_text.normal; }
  Qarn::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return m_text.thickness; }
  Qarn::ErrorStatus setThickness(double thickness);

  double height() const { return m_text.height; }
  Qarn::ErrorStatus setHeight(double height);
  double rotation() const { return m_text.rotation; }
  Qarn::ErrorStatus setRotation(double radians);
  double oblique() const { return m_text.oblique; }
  Qarn::ErrorStatus setOblique(double radians);
  double widthFactor() const { return m_text.widthFactor; }
  Qarn::ErrorStatus setWidthFactor(double factor);

  KyDbObjectId textStyle() const { return m_text.style; }
  Qarn::ErrorStatus setTextStyle(KyDbObjectId styleId);

  KyDb::TextHorzMode horizontalMode() const { return m_text.horizontalMode; }
  Qarn::ErrorStatus setHorizontalMode(KyDb::TextHorzMode mode);
  KyDb::TextVertMode verticalMode() const { return m_text.verticalMode; }
  Qarn::ErrorStatus setVerticalMode(KyDb::TextVertMode mode);

  // Backwards (mirrored in X) and upside down (mirrored in Y).
  bool isMirroredInX() const { return m_text.mirroredInX; }
  Qarn::ErrorStatus mirrorInX(bool mirror);
  bool isMirroredInY() const { return m_text.mirroredInY; }
  Qarn::ErrorStatus mirrorInY(bool mirror);

  // Recomputes the position from the alignment point and the justification (and, for aligned
  // and fit text, the height or the width factor from the two points), with the host's text
  // metrics. `database` is the one whose styles apply; null means the text's own.
  Qarn::ErrorStatus adjustAlignment(const KyDbDatabase* database = nullptr);

  void applyDatabaseDefaults(KyDbDatabase& database) override;
  void fieldAttached(const KyChar* key, KyDbField& field) override;

 private:
  struct Data {
    std::u16string string;
    KyGePoint3d position;
    KyGePoint3d alignmentPoint;
    KyGeVector3d normal = KyGeVector3d::kZAxis;
    double thickness = 0.0;
    double height = 2.5;
    double rotation = 0.0;
    double oblique = 0.0;
    double widthFactor = 1.0;
    KyDbObjectId style;
    KyDb::TextHorzMode horizontalMode = KyDb::kTextLeft;
    KyDb::TextVertMode verticalMode = KyDb::kTextBase;
    bool mirroredInX = false;
    bool mirroredInY = false;
  };
  Data m_text;
};
