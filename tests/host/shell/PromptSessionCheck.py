"""A person at kyhost's prompt, through a pseudo-terminal: help, quitting with and without unsaved
changes (quit and Ctrl-D), the value box writing on the real clock without a wait line, and the
command line's --help and --version.

usage: PromptSessionCheck.py KYHOST WORK_FOLDER
"""
import os
import re
import subprocess
import sys
import tempfile
import time

from TerminalSession import PROMPT, STARTED, Session

QUESTION = "Quit and lose them?"

def check(condition, message, transcript):
    if not condition:
        raise AssertionError("%s; the transcript was:\n%s" % (message, transcript))


def help_lists_the_lines_and_quit_ends(kyhost, folder):
    session = Session(kyhost, folder)
    session.read_until(PROMPT)
    shown = session.line("help")
    check("edit HANDLE" in shown and "quit" in shown, "help lists the lines", shown)
    os.write(session.master, b"quit\r")
    code = session.exit_code()
    check(code == 0, "an unchanged drawing quits at once with 0, not %d" % code, session.output)
    check(QUESTION not in session.output, "nothing to ask about", session.output)


def the_value_writes_on_the_real_clock_and_quit_asks(kyhost, folder):
    session = Session(kyhost, folder)
    session.read_until(PROMPT)
    session.line("EATTEDIT")
    session.line("pick 101")
    session.line("key CTRL+A att:1029")
    session.line('type att:1029 "Site plan, phase 2"')
    time.sleep(0.8)  # longer than the value box's delay; no wait line
    shown = session.line('expect entity 101 value "Site plan, phase 2"')
    shown += session.line("expect enabled 1031")
    check("expected" not in shown, "the value was written after its delay", shown)
    session.line("click 1")
    asked = session.line("quit")
    check(QUESTION in asked, "quit asks when changes are not saved", asked)
    session.line("no")
    shown = session.line('expect entity 101 value "Site plan, phase 2"')
    check("expected" not in shown, "no keeps the session and the change", shown)
    session.line("quit")
    os.write(session.master, b"yes\r")
    code = session.exit_code()
    check(code == 0, "yes ends the session with 0, not %d" % code, session.output)


def ctrl_d_asks_and_a_saved_drawing_does_not(kyhost, folder):
    session = Session(kyhost, folder)
    session.read_until(PROMPT)
    session.line("EATTEDIT")
    session.line("pick 102")
    session.line('type att:1029 "X"')
    session.line("wait 400")
    session.line("click 1")
    session.end_of_input()
    asked = session.read_until(PROMPT)
    check(QUESTION in asked, "Ctrl-D asks when changes are not saved", asked)
    session.line("no")
    session.line("save saved.dxf")
    session.end_of_input()
    code = session.exit_code()
    check(QUESTION not in session.output, "a saved drawing is not asked about", session.output)
    check(code == 0 and os.path.exists(os.path.join(folder, "saved.dxf")), "saved and ended", session.output)


def a_slip_is_reported_and_nothing_is_cancelled(kyhost, folder):
    session = Session(kyhost, folder)
    session.read_until(PROMPT)
    session.line("EATTEDIT")
    shown = session.line("pick 999")
    check("expected the handle of an entity" in shown and shown.endswith("pick> "), "a wrong pick asks again", shown)
    session.line("pick 101")
    session.line("key CTRL+A att:1029")
    session.line('type att:1029 "Site plan B"')
    shown = session.line('choose att:1001 "NO SUCH TAG"')
    check("expected" in shown and shown.endswith("dialog> "), "a wrong entry keeps the dialog", shown)
    session.line("wait 400")
    session.line("click 1")
    shown = session.line('expect entity 101 value "Site plan B"')
    check("expected" not in shown, "the edit made before the slip was kept", shown)


def cancel_leaves_nothing_to_ask_about(kyhost, folder):
    session = Session(kyhost, folder)
    session.read_until(PROMPT)
    session.line("EATTEDIT")
    session.line("pick 101")
    session.line('type att:1029 "Y"')
    session.line("wait 400")
    session.line("click 2")
    session.end_of_input()
    code = session.exit_code()
    check(QUESTION not in session.output and code == 0, "Cancel rolled the change back", session.output)


def the_command_line_has_help_and_version(kyhost, folder):
    shown = subprocess.run([kyhost, "--help"], capture_output=True, text=True, cwd=folder)
    check(shown.returncode == 0 and shown.stdout.startswith("usage: kyhost") and "--no-module" in shown.stdout,
          "--help prints the usage", shown.stdout + shown.stderr)
    shown = subprocess.run([kyhost, "--version"], capture_output=True, text=True, cwd=folder)
    check(shown.returncode == 0 and re.fullmatch(r"kyhost \d+\.\d+\.\d+\n", shown.stdout),
          "--version prints the version", shown.stdout + shown.stderr)


def main():
    kyhost, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    os.makedirs(work, exist_ok=True)
    cases = [help_lists_the_lines_and_quit_ends, the_value_writes_on_the_real_clock_and_quit_asks,
             ctrl_d_asks_and_a_saved_drawing_does_not, a_slip_is_reported_and_nothing_is_cancelled,
             cancel_leaves_nothing_to_ask_about,
             the_command_line_has_help_and_version]
    failed = 0
    for case in cases:
        with tempfile.TemporaryDirectory(dir=work) as folder:
            try:
                case(kyhost, folder)
                print("passed:", case.__name__)
            except AssertionError as error:
                failed += 1
                print("FAILED:", case.__name__, "\n", error)
            for process in STARTED:
                if process.poll() is None:
                    process.kill()
                    process.wait()
            STARTED.clear()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
