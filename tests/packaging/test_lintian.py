# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's own checker finds nothing to say about the binary package the
build makes, nor about the source package in debian/, at its most pedantic.

Run by CTest with MINHATELA_BUILD_DIR (the configured build tree) and
MINHATELA_SOURCE_DIR (the sources) set.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

from cpackdeb import make_package

BUILD_DIR = os.environ.get("MINHATELA_BUILD_DIR", "build")
SOURCE_DIR = os.environ.get("MINHATELA_SOURCE_DIR", ".")
# What a build in the sources leaves there, which is not part of them.
DEBHELPER_OUTPUT = {"build", "minhatela", "minhatela-dbgsym", ".debhelper", "files",
                    "debhelper-build-stamp", "minhatela.substvars"}


def not_sources(directory, names):
    if directory == SOURCE_DIR:
        return [n for n in names if n.startswith("build") or n == ".git"]
    if directory == os.path.join(SOURCE_DIR, "debian"):
        return [n for n in names if n in DEBHELPER_OUTPUT]
    return [n for n in names if n == "__pycache__"]


def lintian(*paths):
    """Every tag at every level, experimental ones included, one a line; but
    that the running lintian is older than the policy the package follows
    (Debian 12's knows none after 4.6.2), which says nothing of the package."""
    checked = subprocess.run(["lintian", "--display-info", "--pedantic", "--display-experimental",
                              "--suppress-tags", "newer-standards-version", *paths],
                             capture_output=True, text=True)
    return checked.stdout.strip()


class Lintian(unittest.TestCase):

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="minhatela-lintian-")
        self.addCleanup(shutil.rmtree, self.root)

    def test_binary_package(self):
        deb = make_package(BUILD_DIR, os.path.join(self.root, "packages"))
        self.assertEqual(lintian(deb), "")

    def test_source_package(self):
        tree = os.path.join(self.root, "minhatela")
        shutil.copytree(SOURCE_DIR, tree, symlinks=True, ignore=not_sources)
        subprocess.run(["dpkg-source", "--build", "minhatela"], cwd=self.root, check=True,
                       stdout=subprocess.DEVNULL)
        dsc, = [os.path.join(self.root, f) for f in os.listdir(self.root)
                if f.endswith(".dsc")]
        self.assertEqual(lintian(dsc), "")


if __name__ == "__main__":
    unittest.main()
