"""The error examples of docs/scripting.md are what kyhost prints: each ```kys block that starts
with a comment naming its file ("# typo.kys: ...") runs as that script, and the ```console block
after it must be its error output, exactly.

usage: DocsExampleCheck.py KYHOST DOCUMENT WORK_FOLDER
"""
import os
import re
import subprocess
import sys
import tempfile

EXAMPLE = re.compile(r"```kys\n(# (\S+\.kys)\b.*?\n.*?)```\s*\n```console\n(.*?)```", re.S)


def main():
    kyhost, document, work = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    os.makedirs(work, exist_ok=True)
    with open(document, encoding="utf-8") as text:
        examples = EXAMPLE.findall(text.read())
    if not examples:
        print("no examples found in", document)
        return 1
    failed = 0
    for script, name, expected in examples:
        with tempfile.TemporaryDirectory(dir=work) as folder:
            with open(os.path.join(folder, name), "w", encoding="utf-8") as out:
                out.write(script)
            run = subprocess.run([kyhost, "--script", name], capture_output=True, text=True, cwd=folder)
        if run.stderr != expected or run.returncode != 2:
            failed += 1
            print("%s: exit code %d, printed\n%s\nexpected (exit code 2)\n%s" % (name, run.returncode, run.stderr,
                                                                                expected))
        else:
            print("as documented:", name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
