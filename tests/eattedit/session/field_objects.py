"""Checks the drawings a session script saved, as ezdxf reads them: for every file the script
saves, the audit is clean, every FIELD's owner is a dictionary or a field that lists it, every
child a field names exists, and every dictionary entry names an object of the file. Where the
script opens a saved file and expects an attribute's field code, ezdxf must read the same code
(children written in as %<...>%, "none" for no field).

Usage: field_objects.py SCRIPT FOLDER; exits with a message on the first mismatch."""
import os
import re
import sys

import ezdxf


def field_groups(field):
    return field.xtags.get_subclass("AcDbField")


def children_of(field):
    children = []
    for tag in field_groups(field):
        if tag.code == 97:
            break
        if tag.code == 360:
            children.append(tag.value)
    return children


def code_of(field, database):
    code = "".join(tag.value for tag in field_groups(field) if tag.code in (2, 3))
    for index, child in enumerate(children_of(field)):
        code = code.replace("%%<\\_FldIdx %d>%%" % index, "%<" + code_of(database[child], database) + ">%")
    return code


def entry_handle(value):
    return value if isinstance(value, str) else value.dxf.handle


def problems(doc):
    database = doc.entitydb
    auditor = doc.audit()
    for error in auditor.errors:
        yield "audit: " + error.message
    for entity in database.values():
        if entity.dxftype() == "DICTIONARY":
            for name, value in entity.items():
                if entry_handle(value) not in database:
                    yield "dictionary %s names %s, which is gone" % (entity.dxf.handle, name)
        if entity.dxftype() != "FIELD":
            continue
        handle = entity.dxf.handle
        owner = database.get(entity.dxf.owner)
        if owner is None:
            yield "field %s has no owner" % handle
        elif owner.dxftype() == "FIELD" and handle not in children_of(owner):
            yield "field %s is not a child of its owner %s" % (handle, owner.dxf.handle)
        elif owner.dxftype() == "DICTIONARY" and handle not in [entry_handle(v) for _, v in owner.items()]:
            yield "field %s is not an entry of its dictionary %s" % (handle, owner.dxf.handle)
        for child in children_of(entity):
            if child not in database or database[child].dxftype() != "FIELD":
                yield "field %s names a child %s that is gone" % (handle, child)


def text_field_code(attrib, database):
    if not attrib.has_extension_dict:
        return "none"
    fields = attrib.get_extension_dict().dictionary.get("ACAD_FIELD")
    field = fields.get("TEXT") if fields is not None else None
    if field is None:
        return "none"
    return code_of(database[entry_handle(field)], database)


EXPECT_FIELD = re.compile(r'^expect entity (\w+) field (none|"((?:[^"\\]|\\.)*)")')


def unescaped(text):
    return re.sub(r"\\(.)", lambda match: "\n" if match.group(1) == "n" else match.group(1), text)


# What the script saves, and for each file it opens again, the field codes it expects there.
def saves_and_expectations(script):
    saved, expected, opened = [], {}, None
    for line in open(script, encoding="utf-8"):
        line = line.strip()
        words = line.split()
        if words[:1] == ["save"]:
            saved.append(words[1])
        elif words[:1] == ["open"]:
            opened = words[1]
        elif line.startswith("expect entity"):
            match = EXPECT_FIELD.match(line)
            if match and opened in saved:
                code = "none" if match.group(2) == "none" else unescaped(match.group(3))
                expected.setdefault(opened, []).append((match.group(1), code))
        elif line and not line.startswith("#"):
            opened = None
    return saved, expected


def main():
    saved, expected = saves_and_expectations(sys.argv[1])
    for name in saved:
        doc = ezdxf.readfile(os.path.join(sys.argv[2], name))
        for problem in problems(doc):
            sys.exit("%s: %s" % (name, problem))
        for handle, code in expected.get(name, []):
            got = text_field_code(doc.entitydb[handle], doc.entitydb)
            if got != code:
                sys.exit("%s: attribute %s has the field %r, expected %r" % (name, handle, got, code))
    if not expected:
        sys.exit("the script expects no field code in a file it saved")


main()
