#pragma once

// Single-line text: string, insertion point, alignment point, height, rotation, oblique angle,
// width factor, style, justification and mirroring. The points are the world's; the rotation
// is measured in the plane of the normal, from its X axis.

#include "host/db/CompactString.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"
#include "host/db/SeldomChanged.h"

#include <cstdint>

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
  KyGePoint3d alignmentPoint() const { return m_alignmentApart ? m_text.shape.get().alignmentPoint : m_text.position; }
  Qarn::ErrorStatus setAlignmentPoint(const KyGePoint3d& point);
  bool isDefaultAlignment() const;
  KyGeVector3d normal() const { return m_text.shape.get().normal; }
  Qarn::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return m_text.shape.get().thickness; }
  Qarn::ErrorStatus setThickness(double thickness);

  double height() const { return m_text.height; }
  Qarn::ErrorStatus setHeight(double height);
  double rotation() const { return m_text.rotation; }
  Qarn::ErrorStatus setRotation(double radians);
  double oblique() const { return m_text.shape.get().oblique; }
  Qarn::ErrorStatus setOblique(double radians);
  double widthFactor() const { return m_text.shape.get().widthFactor; }
  Qarn::ErrorStatus setWidthFactor(double factor);

  KyDbObjectId textStyle() const { return m_text.style; }
  Qarn::ErrorStatus setTextStyle(KyDbObjectId styleId);

  KyDb::TextHorzMode horizontalMode() const { return static_cast<KyDb::TextHorzMode>(m_horizontalMode); }
  Qarn::ErrorStatus setHorizontalMode(KyDb::TextHorzMode mode);
  KyDb::TextVertMode verticalMode() const { return static_cast<KyDb::TextVertMode>(m_verticalMode); }
  Qarn::ErrorStatus setVerticalMode(KyDb::TextVertMode mode);

  // Backwards (mirrored in X) and upside down (mirrored in Y).
  bool isMirroredInX() const { return m_mirroredInX; }
  Qarn::ErrorStatus mirrorInX(bool mirror);
  bool isMirroredInY() const { return m_mirroredInY; }
  Qarn::ErrorStatus mirrorInY(bool mirror);

  // Recomputes the position from the alignment point and the justification (and, for aligned
  // and fit text, the height or the width factor from the two points), with the host's text
  // metrics. `database` is the one whose styles apply; null means the text's own. A text in a
  // database is left as it is unless what places its characters changed since it entered or
  // was last adjusted.
  Qarn::ErrorStatus adjustAlignment(const KyDbDatabase* database = nullptr);

  void applyDatabaseDefaults(KyDbDatabase& database) override;
  void fieldAttached(const KyChar* key, KyDbField& field) override;

 private:
  // What nearly every text leaves at its default, held apart (see SeldomChanged.h). The alignment
  // point of a text is its position, unless it is justified: it is held here only when it differs
  // from the position.
  struct Shape {
    KyGeVector3d normal = KyGeVector3d::kZAxis;
    double thickness = 0.0;
    double oblique = 0.0;
    double widthFactor = 1.0;
    KyGePoint3d alignmentPoint;
  };
  struct Data {
    ky::db::CompactString string;
    KyGePoint3d position;
    double height = 2.5;
    double rotation = 0.0;
    KyDbObjectId style;
    ky::db::SeldomChanged<Shape> shape;
  };
  // The bodies of the setters: checked as KYDB_CHECKED_SETTER, noting an edit of what places
  // the characters; the shape's into the part held apart.
  template <class Member>
  Qarn::ErrorStatus setLayout(Member& member, const Member& value, bool valid);
  template <class Member>
  Qarn::ErrorStatus setShape(Member Shape::*member, const Member& value, bool valid, bool placesText);
  void noteLayoutEdit(bool changed);
  Qarn::ErrorStatus setPoints(const KyGePoint3d& position, const KyGePoint3d& alignmentPoint);
  void storePoints(const KyGePoint3d& position, const KyGePoint3d& alignmentPoint);

  Data m_text;
  // A drawing holds a text for each attribute: the justification fits a byte each. The small
  // members come last, outside Data, so that those of an attribute fill the room after them.
  bool m_alignmentApart = false;
  std::uint8_t m_horizontalMode = KyDb::kTextLeft;
  std::uint8_t m_verticalMode = KyDb::kTextBase;
  bool m_mirroredInX = false;
  bool m_mirroredInY = false;
  bool m_layoutEdited = false;
};
