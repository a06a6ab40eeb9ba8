# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release tarball that ./dev dist makes: the committed tree under
minhatela-VERSION/, the same bytes from the same commit, its files dated with
the commit; and the version the build and the Debian changelog name agree.

Run by CTest with MINHATELA_SOURCE_DIR (the sources) and MINHATELA_VERSION
(the project's version) set.
"""

import hashlib
import os
import subprocess
import tarfile
import tempfile
import unittest

SOURCE_DIR = os.environ.get("MINHATELA_SOURCE_DIR", ".")
VERSION = os.environ.get("MINHATELA_VERSION", "")


def git(*args):
    return subprocess.run(["git", *args], cwd=SOURCE_DIR, check=True, capture_output=True,
                          text=True).stdout


def dist(build_dir):
    """Runs ./dev dist into build_dir; the tarball's path."""
    subprocess.run([os.path.join(SOURCE_DIR, "dev"), "dist"], check=True,
                   stdout=subprocess.DEVNULL, env=dict(os.environ, BUILD_DIR=build_dir))
    return os.path.join(build_dir, "minhatela-%s.tar.xz" % VERSION)


def checksum(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Version(unittest.TestCase):

    def test_changelog_names_the_build_version(self):
        changelog = subprocess.run(
            ["dpkg-parsechangelog", "-l", os.path.join(SOURCE_DIR, "debian/changelog"),
             "-S", "Version"], check=True, capture_output=True, text=True).stdout.strip()
        self.assertEqual(changelog, VERSION)


@unittest.skipUnless(os.path.exists(os.path.join(SOURCE_DIR, ".git")),
                     "the sources are not a git checkout (a release tarball, say)")
class ReleaseTarball(unittest.TestCase):

    def test_committed_tree_same_bytes_every_time(self):
        with tempfile.TemporaryDirectory(prefix="minhatela-dist-") as root:
            first = dist(os.path.join(root, "one"))
            second = dist(os.path.join(root, "another"))
            self.assertEqual(checksum(first), checksum(second))
            with tarfile.open(first) as tar:
                members = tar.getmembers()
            prefix = "minhatela-%s/" % VERSION
            committed = set(git("ls-tree", "-r", "--name-only", "HEAD").split("\n")) - {""}
            self.assertEqual({m.name[len(prefix):] for m in members if not m.isdir()},
                             committed)
            self.assertEqual({m.name.split("/")[0] for m in members}, {prefix.rstrip("/")})
            self.assertEqual({m.mtime for m in members},
                             {int(git("log", "-1", "--format=%ct"))})


if __name__ == "__main__":
    unittest.main(verbosity=2)
