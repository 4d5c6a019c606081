"""The embedded sample drawing opens in an independent DXF reader, passes its audit and holds
every kind of attribute the editor must handle."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
problems = [str(error) for error in auditor.errors]

title = doc.entitydb["100"]
attribs = {a.dxf.tag: a for a in title.attribs}
definitions = {d.dxf.tag: d for d in doc.blocks["TITLEBLOCK"].query("ATTDEF")}
checks = {
    "single-line TITLE": attribs["TITLE"].dxf.text == "Site plan",
    "multi-line NOTES": attribs["NOTES"].has_embedded_mtext_entity,
    "FILE backed by a field": "ACAD_FIELD" in attribs["FILE"].get_extension_dict(),
    "constant COMPANY definition": definitions["COMPANY"].is_const and "COMPANY" not in attribs,
    "invisible DOCID": attribs["DOCID"].is_invisible,
    "tags differing only in case": "REV" in attribs and "rev" in attribs,
    "DOCID on a locked layer": doc.layers.get(attribs["DOCID"].dxf.layer).is_locked(),
    "vertical style": doc.styles.get(attribs["SHEET"].dxf.style).dxf.flags & 4 == 4,
    "fixed-height style": doc.styles.get(attribs["DRAWNBY"].dxf.style).dxf.height > 0,
    "special linetypes": all(n in doc.linetypes for n in ("ByLayer", "ByBlock", "Continuous")),
    "block flag for attributes": doc.blocks["TITLEBLOCK"].block.dxf.flags & 2 == 2,
    "second block reference": doc.entitydb["110"].dxf.name == "NORTH",
}
problems += [name for name, ok in checks.items() if not ok]
for problem in problems:
    print("sample drawing:", problem)
sys.exit(1 if problems else 0)
