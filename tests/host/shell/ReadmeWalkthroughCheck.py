"""The README's walk-through "Editing a title block" is what a person sees: its lines are typed at
kyhost's prompt on the sample drawing, at a person's pace, and the terminal must show its
transcript exactly.

usage: ReadmeWalkthroughCheck.py KYHOST README SAMPLE_DRAWING WORK_FOLDER
"""
import os
import re
import shutil
import sys
import tempfile
import time

from TerminalSession import PROMPT, STARTED, Session

TYPED = re.compile(r"^(?:kyhost|dialog|pick|answer)> (.+)$", re.M)


def walkthrough(readme):
    with open(readme, encoding="utf-8") as text:
        section = text.read().split("## Editing a title block", 1)[1]
    return re.search(r"```console\n(.*?)```", section, re.S).group(1)


def replay(kyhost, drawing, folder, lines):
    shutil.copy(drawing, folder)
    session = Session(kyhost, folder, [os.path.basename(drawing)])
    shown = session.read_until(PROMPT)
    for line in lines:
        if line == "quit":
            os.write(session.master, b"quit\r")
            session.exit_code()
            return shown + session.output.replace("\r", "")
        shown += session.line(line)
        if line.startswith("type "):
            time.sleep(0.8)  # a person's pause, longer than the value box's delay
    return shown


def main():
    kyhost, readme, drawing, work = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    os.makedirs(work, exist_ok=True)
    expected = walkthrough(readme)
    with tempfile.TemporaryDirectory(dir=work) as folder:
        try:
            shown = replay(kyhost, drawing, folder, TYPED.findall(expected))
        finally:
            for process in STARTED:
                if process.poll() is None:
                    process.kill()
    if shown.rstrip("\n") != expected.rstrip("\n"):
        print("the terminal showed\n%s\nwhere the README shows\n%s" % (shown, expected))
        return 1
    print("the walk-through reads as the README shows it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
