"""Prints what ezdxf sees of DXF files, each after a line "file PATH": its audit errors, one line
per attribute of every block reference (in the entities section and in block definitions),
tab-separated, then the count of each entity type in each layout and block. Texts are shown as a
user reads them: caret escapes and the \\U+XXXX escapes of old code pages become their
characters. A file ezdxf cannot read gives "unreadable" and the reason."""
import collections
import re
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def number(value):
    return "%.6f" % value


def caret_decoded(text):
    # "^ " is a caret and ^A to ^_ a control character; "^@" stays, no text holds a NUL.
    return re.sub(r"\^([ A-_])", lambda m: "^" if m.group(1) == " " else chr(ord(m.group(1)) - 64), text)


def text(value):
    return decode_dxf_unicode(caret_decoded(value))


def style_name(doc, name):
    style = doc.styles.get(name) if doc.styles.has_entry(name) else None
    return style.dxf.name if style is not None else name


def attribute_line(doc, insert, attrib):
    dxf = attrib.dxf
    value, style = dxf.text, dxf.style
    if attrib.has_embedded_mtext_entity:
        mtext = attrib.virtual_mtext_entity()
        value = mtext.text
        if not dxf.hasattr("style"):
            style = mtext.dxf.style
    fields = [
        insert.dxf.handle, dxf.handle, text(dxf.tag), text(value), ",".join(number(v) for v in dxf.insert),
        number(dxf.height), number(dxf.rotation), text(dxf.layer), str(dxf.color),
        str(dxf.get("true_color", "none")), str(dxf.lineweight), str(dxf.flags), text(style_name(doc, style)),
        str(dxf.get("invisible", 0)),
    ]
    return "\t".join(f.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t") for f in fields)


def view(path):
    doc = ezdxf.readfile(path)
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
                print(attribute_line(doc, insert, attrib))
    for block in doc.blocks:
        counts = collections.Counter(entity.dxftype() for entity in block)
        for kind in sorted(counts):
            print("count", block.name.upper(), kind, counts[kind], sep="\t")


def main():
    for path in sys.argv[1:]:
        print("file", path)
        try:
            view(path)
        except Exception as error:
            print("unreadable", type(error).__name__, str(error).replace("\n", " "))


main()
