"""kyhost opens the built-in sample and saves it untouched; an independent DXF reader then sees
the same block references, attributes, layers, styles and linetypes as in the sample itself."""
import os
import subprocess
import sys

import ezdxf

kyhost, sample, folder = sys.argv[1:4]
saved = os.path.join(folder, "sample-round-trip.dxf")
run = subprocess.run([kyhost, "--no-module", "--save", saved], stdin=subprocess.DEVNULL,
                     capture_output=True, text=True)
if run.returncode != 0:
    sys.exit(f"kyhost exited with {run.returncode}: {run.stderr}")


def content(path):
    doc = ezdxf.readfile(path)
    problems = [str(error) for error in doc.audit().errors]
    references = []
    for insert in doc.modelspace().query("INSERT"):
        attributes = [(a.dxf.handle, a.dxf.tag, a.dxf.text, a.dxf.layer, a.dxf.style,
                       a.dxf.get("color"), a.dxf.get("linetype"), a.dxf.flags,
                       a.virtual_mtext_entity().text if a.has_embedded_mtext_entity else None)
                      for a in insert.attribs]
        references.append((insert.dxf.handle, insert.dxf.name, insert.dxf.layer, attributes))
    tables = ([(l.dxf.name, l.dxf.flags) for l in doc.layers],
              [(s.dxf.name, s.dxf.flags, s.dxf.height) for s in doc.styles],
              sorted(t.dxf.name for t in doc.linetypes))
    return problems, references, tables


original, written = content(sample), content(saved)
if written[0]:
    sys.exit(f"the saved drawing fails the audit: {written[0]}")
for name, before, after in (("block references", original[1], written[1]),
                            ("tables", original[2], written[2])):
    if before != after:
        sys.exit(f"{name} differ:\n  sample {before}\n  saved  {after}")
