"""kyhost driven through a pseudo-terminal, as a person at its prompt drives it."""
import os
import pty
import re
import select
import subprocess
import time

PROMPT = re.compile(r"(kyhost|dialog|pick|answer)> $")
STARTED = []


class Session:
    """kyhost (on the sample drawing without arguments) with a pseudo-terminal as its terminal."""

    def __init__(self, kyhost, folder, arguments=()):
        inputrc = os.path.join(folder, "inputrc")
        with open(inputrc, "w") as rc:
            rc.write("set enable-bracketed-paste off\n")
        env = dict(os.environ, TERM="dumb", INPUTRC=inputrc)
        self.master, slave = pty.openpty()
        self.process = subprocess.Popen([kyhost, *arguments], stdin=slave, stdout=slave, stderr=slave, cwd=folder,
                                        env=env)
        os.close(slave)
        STARTED.append(self.process)
        self.output = ""

    def read_until(self, pattern, seconds=10):
        """The output up to the text that matches `pattern`; fails when it does not come."""
        deadline = time.monotonic() + seconds
        while True:
            found = re.search(pattern, self.output)
            if found:
                before, self.output = self.output[: found.end()], self.output[found.end():]
                return before
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(left, 0))
            if not ready:
                raise AssertionError("no %r in the output, which was:\n%s" % (pattern, self.output))
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                chunk = b""
            if not chunk:
                raise AssertionError("kyhost ended before %r; the output was:\n%s" % (pattern, self.output))
            self.output += chunk.decode("utf-8", "replace").replace("\r\n", "\n")

    def line(self, text):
        """Types a line at the prompt and answers what the program printed after it."""
        os.write(self.master, text.encode() + b"\r")
        return self.read_until(PROMPT)

    def end_of_input(self):
        os.write(self.master, b"\x04")

    def exit_code(self):
        try:
            self.read_until(r"\Z(?!x)x", seconds=5)
        except AssertionError:
            pass
        code = self.process.wait(timeout=10)
        os.close(self.master)
        return code
