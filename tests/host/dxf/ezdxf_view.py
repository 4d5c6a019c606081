"""Prints what ezdxf sees of a DXF file: its audit errors, then one line per attribute of every
block reference (in the entities section and in block definitions), tab-separated. Values are
shown as a user reads them: \\U+XXXX escapes of old code pages become their characters."""
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def number(value):
    return "%.6f" % value


def attribute_line(insert, attrib):
    dxf = attrib.dxf
    value = dxf.text
    if attrib.has_embedded_mtext_entity:
        value = attrib.virtual_mtext_entity().text
    fields = [
        insert.dxf.handle, dxf.handle, dxf.tag, decode_dxf_unicode(value), number(dxf.height), number(dxf.rotation),
        dxf.layer, str(dxf.color), str(dxf.get("true_color", "none")), str(dxf.lineweight),
        str(dxf.flags), dxf.style, str(dxf.get("invisible", 0)),
    ]
    return "\t".join(f.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t") for f in fields)


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    for error in auditor.errors:
        print("audit error:", error.message, file=sys.stderr)
    print("errors", len(auditor.errors))
    layouts = [doc.modelspace()] + [block for block in doc.blocks]
    seen = set()
    for layout in layouts:
        for insert in layout.query("INSERT"):
            if insert.dxf.handle in seen:
                continue
            seen.add(insert.dxf.handle)
            for attrib in insert.attribs:
                print(attribute_line(insert, attrib))


main()
