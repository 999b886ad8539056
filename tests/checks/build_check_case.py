"""What the tests of a check that reads the compiled program share: a small
tree of their own and a build folder beside it, whose units are compiled
(or parsed) with the very compiler and Qt flags of the build the test runs
in, named in a compile_commands.json of its own.

The build the flags come from is given as --build DIR (CTest passes the
build folder); its compile_commands.json must be there."""

import json
import os
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from tree_check_case import TreeCheckCase

# The unit whose command lends its flags: it reaches Qt's widgets, SQL, XML
# and concurrent modules.
LENDER = "src/Utility/UI/ComboBox.cpp"


def take_build_argument():
    """The --build argument, taken out of sys.argv before unittest reads it."""
    if "--build" in sys.argv:
        at = sys.argv.index("--build")
        build = sys.argv[at + 1]
        del sys.argv[at : at + 2]
        return os.path.realpath(build)
    return os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build"))


BUILD = take_build_argument()


def lent_command():
    """The lender's compile command, as arguments, without its source and
    its output."""
    with open(os.path.join(BUILD, "compile_commands.json"), encoding="utf-8") as stream:
        for entry in json.load(stream):
            if entry["file"].replace(os.sep, "/").endswith(LENDER):
                arguments = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
                kept = []
                skip = False
                for argument in arguments:
                    if skip:
                        skip = False
                        continue
                    if argument in ("-o", "-c"):
                        skip = True
                        continue
                    kept.append(argument)
                return kept
    raise RuntimeError(f"no command for {LENDER} in {BUILD}/compile_commands.json: build first")


class BuildCheckCase(TreeCheckCase):
    def setUp(self):
        super().setUp()
        self.build = os.path.join(self.root, "build")
        os.makedirs(self.build)
        self.base = lent_command()

    def command(self, source):
        output = os.path.join("objects", source + ".o")
        arguments = self.base[:1] + ["-I" + os.path.join(self.root, "src")] + self.base[1:]
        arguments += ["-o", output, "-c", os.path.join(self.root, source)]
        return {"directory": self.build, "file": os.path.join(self.root, source), "output": output,
                "command": shlex.join(arguments)}

    def write_commands(self, sources):
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as stream:
            json.dump([self.command(source) for source in sources], stream, indent=1)

    def compile(self, sources):
        """Compiles sources (paths in the tree) into the build folder, in
        parallel; fails the test on a compiler's error."""
        self.write_commands(sources)

        def one(source):
            entry = self.command(source)
            os.makedirs(os.path.dirname(os.path.join(self.build, entry["output"])), exist_ok=True)
            return source, subprocess.run(shlex.split(entry["command"]), cwd=self.build, capture_output=True,
                                          text=True)

        with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 4)) as pool:
            for source, result in pool.map(one, sources):
                self.assertEqual(result.returncode, 0, f"{source}: {result.stderr[-3000:]}")

    def run_check(self, *extra):
        check = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", self.CHECK_SCRIPT)
        return subprocess.run([sys.executable, check, "--root", self.root, "--build", self.build, *extra],
                              capture_output=True, text=True)
