/*
 * Turns a drawing into text, one line per object, so that two states can be compared as strings.
 * dumpDrawing walks the handles in rising order and writes what all objects share, then dumpKind
 * adds the fields of the classes the object belongs to. The small helpers give ids, points and
 * strings one fixed spelling.
 */
#include <sstream>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

std::string utf8(std::u16string_view text) { return toUtf8(text); }

// A null id reads as a dash, so an absent owner or style still fills its place in the line.
std::string handleOf(KyDbObjectId id) { return id.isNull() ? "-" : id.handle().text(); }

template <class Triple>
std::string triple(const Triple& v) {
  // A fresh stream starts at six digits and knows nothing of the caller's precision, so it is set
  // again here; with 17 digits two different doubles do not print alike.
  std::ostringstream out;
  out.precision(17);
  out << v.x << "," << v.y << "," << v.z;
  return out.str();
}

// Takes over a string that the caller has to free: the text is converted before it is deleted, and
// null reads as empty.
std::string owned(KyChar* text) {
  std::string result = utf8(text != nullptr ? text : u"");
  kyutDelString(text);
  return result;
}

void dumpEntity(std::ostream& out, const KyDbEntity& e) {
  KyCmColor c = e.color();
  out << " layer=" << owned(e.layer()) << " ltype=" << owned(e.linetype()) << " ltscale=" << e.linetypeScale()
      << " color=" << c.colorIndex() << "/" << c.rgb() << "/" << int(c.colorMethod()) << " lw=" << e.lineWeight()
      << " ps=" << owned(e.plotStyleName()) << " vis=" << e.visibility() << " anno=" << e.annotativeFlag();
}

void dumpText(std::ostream& out, const KyDbText& t) {
  // Modes and mirror flags are written as neighbouring digits: text mirrored in X but not in Y
  // gives mirror=10.
  out << " text=" << utf8(t.textStringConst()) << " pos=" << triple(t.position())
      << " align=" << triple(t.alignmentPoint()) << " h=" << t.height() << " rot=" << t.rotation()
      << " obl=" << t.oblique() << " wf=" << t.widthFactor() << " style=" << handleOf(t.textStyle())
      << " modes=" << t.horizontalMode() << t.verticalMode() << " mirror=" << t.isMirroredInX() << t.isMirroredInY();
}

void dumpMText(std::ostream& out, const KyDbMText& m) {
  out << " contents=" << utf8(m.contentsConst()) << " width=" << m.width() << " att=" << m.attachment()
      << " h=" << m.textHeight() << " style=" << handleOf(m.textStyle());
}

// The branches are not exclusive: a cast also succeeds for a derived class, so an attribute passes
// the entity, text and attribute branches in turn and its line collects the fields of each. An
// else between them would lose fields.
void dumpKind(std::ostream& out, const KyDbObject& object) {
  if (auto* e = KyDbEntity::cast(&object)) dumpEntity(out, *e);
  if (auto* t = KyDbText::cast(&object)) dumpText(out, *t);
  if (auto* m = KyDbMText::cast(&object)) dumpMText(out, *m);
  if (auto* a = KyDbAttribute::cast(&object)) {
    out << " tag=" << utf8(a->tagConst()) << " flags=" << a->attributeFlags() << " mtext=" << a->isMTextAttribute();
    if (const KyDbMText* m = a->getMTextAttributeConst()) dumpMText(out, *m);
  }
  if (auto* r = KyDbBlockReference::cast(&object)) {
    KyGeScale3d scale = r->scaleFactors();
    out << " block=" << handleOf(r->blockTableRecord()) << " at=" << triple(r->position()) << " scale=" << scale.sx
        << "," << scale.sy << "," << scale.sz << " rot=" << r->rotation() << " normal=" << triple(r->normal())
        << " attributes=";
    // Ids keep their stored order, so a list that comes back rearranged shows: A;B; differs from
    // B;A;.
    for (KyDbObjectId id : r->attributeIds()) out << handleOf(id) << ";";
  }
  if (auto* s = KyDbSymbolTableRecord::cast(&object))
    out << " name=" << utf8(s->nameConst()) << " flags=" << s->recordFlags();
  if (auto* b = KyDbBlockTableRecord::cast(&object)) {
    out << " entities=";
    for (KyDbObjectId id : b->entityIds()) out << handleOf(id) << ";";
  }
  if (auto* l = KyDbLayerTableRecord::cast(&object))
    out << " color=" << l->color().colorIndex() << " off=" << l->isOff();
  if (auto* t = KyDbSymbolTable::cast(&object)) out << " records=" << t->recordIds().size();
  if (auto* d = KyDbDictionary::cast(&object)) {
    for (const auto& entry : d->entries()) out << " " << utf8(entry.name) << "=" << handleOf(entry.id);
  }
  if (auto* f = KyDbField::cast(&object)) {
    out << " code=" << utf8(f->getFieldCode(KyDbField::kFieldCode).view()) << " value=" << utf8(f->getValue().view())
        << " children=";
    for (KyDbObjectId id : f->childIds()) out << handleOf(id) << ";";
  }
}

}  // namespace

std::string dumpDrawing(KyDbDatabase& database) {
  std::ostringstream out;
  // Every digit, so that a rollback that brings back a number nearly as it was shows.
  out.precision(17);
  // The seed itself is left out: with a seed of 5, handles 1 to 4 are tried, and those that give
  // no valid id are passed over.
  for (std::uint64_t handle = 1; handle < database.handseed().value(); ++handle) {
    KyDbObjectId id;
    if (database.getKyDbObjectId(id, false, KyDbHandle(handle)) != Qarn::eOk || !id.isValid()) continue;
    // Read through the slot, because an ordinary open answers eWasErased for an erased object and
    // so could not show its state.
    const KyDbObject& object = *id.slot()->object;
    // Raw tags and xdata enter by count alone; a change of content at equal size does not show.
    out << handleOf(id) << " " << utf8(object.isA()->name()) << " erased=" << object.isErased()
        << " owner=" << handleOf(object.ownerId()) << " xdict=" << handleOf(object.extensionDictionary())
        << " raw=" << object.rawTags().size() << " xdata=" << object.xData().size();
    dumpKind(out, object);
    out << "\n";
  }
  return out.str();
}

}  // namespace ky::db::test
