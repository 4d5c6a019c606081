"""Makes the DXF fuzz target's seeds: every drawing of the folders given, as it is and as binary
DXF written from it by Debian's independent reader (no other writer of binary DXF is at hand).
A folder that is absent is named and skipped; a drawing the independent reader cannot read gives
no binary seed.

usage: MakeSeeds.py OUT_FOLDER FOLDER...
"""
import os
import shutil
import sys

import ezdxf


def drawings(folder):
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            if name.lower().endswith(".dxf"):
                yield os.path.join(root, name)


def main():
    out, folders = sys.argv[1], sys.argv[2:]
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    ascii_count = binary_count = 0
    for folder in folders:
        if not os.path.isdir(folder):
            print("no seeds from %s: the folder is absent" % folder)
            continue
        for path in drawings(folder):
            stem = os.path.relpath(path, folder).replace(os.sep, "_")[:-4]
            prefix = os.path.basename(os.path.normpath(folder))
            shutil.copy(path, os.path.join(out, "%s_%s.dxf" % (prefix, stem)))
            ascii_count += 1
            try:
                ezdxf.readfile(path).saveas(os.path.join(out, "%s_%s.bin.dxf" % (prefix, stem)), fmt="bin")
                binary_count += 1
            except Exception as error:  # a damaged drawing is a seed as it is, not as binary
                print("no binary seed from %s: %s" % (path, error))
    print("%d drawings and %d binary drawings in %s" % (ascii_count, binary_count, out))
    return 0 if ascii_count else 1


if __name__ == "__main__":
    sys.exit(main())
