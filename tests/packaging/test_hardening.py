# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the built binaries' ELF headers and dynamic sections show of Debian's
usual hardening. Run by CTest with the binaries to check as arguments, and
MINHATELA_FORTIFIED naming the one whose code has calls that fortify (empty
when none of them is built)."""

import os
import subprocess
import sys
import unittest

BINARIES = sys.argv[1:]
FORTIFIED = os.environ.get("MINHATELA_FORTIFIED")


def readelf(*args):
    return subprocess.run(["readelf", "-W", *args], check=True, capture_output=True,
                          text=True, env=dict(os.environ, LC_ALL="C")).stdout


def imported_symbols(binary):
    symbols = set()
    for line in readelf("--dyn-syms", binary).splitlines():
        fields = line.split()
        if len(fields) >= 8 and fields[6] == "UND":
            symbols.add(fields[7].split("@")[0])
    return symbols


class Hardening(unittest.TestCase):

    def test_position_independent(self):
        for binary in BINARIES:
            with self.subTest(binary=os.path.basename(binary)):
                self.assertIn("DYN (Position-Independent Executable file)",
                              readelf("-h", binary))
                self.assertRegex(readelf("-d", binary), r"FLAGS_1\)\s+Flags:.*\bPIE\b")

    def test_full_relro(self):
        for binary in BINARIES:
            with self.subTest(binary=os.path.basename(binary)):
                self.assertIn("GNU_RELRO", readelf("-l", binary))
                self.assertRegex(readelf("-d", binary), r"\(FLAGS\)\s+BIND_NOW|\bNOW\b")

    def test_stack_protector(self):
        for binary in BINARIES:
            with self.subTest(binary=os.path.basename(binary)):
                self.assertIn("__stack_chk_fail", imported_symbols(binary))

    @unittest.skipUnless(FORTIFIED, "no binary with calls that fortify is built "
                         "(the benchmarks are left out)")
    def test_fortified_calls(self):
        symbols = imported_symbols(FORTIFIED)
        self.assertIn("__printf_chk", symbols)
        self.assertNotIn("printf", symbols)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
