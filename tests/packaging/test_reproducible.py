# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package is reproducible: the same sources, built in folders of
different names at different times, give the same package, byte for byte.

Run by CTest with MINHATELA_SOURCE_DIR (the sources, a git checkout) and
MINHATELA_QT_VERSION set. Each build is of the program and what the package
holds only, in the package's own build type. When the two packages differ,
both are kept, with the unstripped binaries they were made from and the
object files that differ between the two builds, in a folder that the failure
names, and the failure says which members differ, in a binary which of its ELF
sections, and which objects.
"""

import hashlib
import io
import os
import re
import shutil
import subprocess
import tarfile
import tempfile
import time
import unittest

SOURCE_DIR = os.environ.get("MINHATELA_SOURCE_DIR", ".")
QT_VERSION = os.environ.get("MINHATELA_QT_VERSION", "5")
PACKAGE_TARGETS = ["minhatela", "square_icons", "compressed_docs"]


def environment(**variables):
    env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
    env.update(variables)
    return env


def package(tree, **variables):
    """Builds the package from the copy of the sources in tree; its path."""
    build = os.path.join(tree, "build")
    env = environment(**variables)
    quiet = dict(check=True, env=env, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "-S", tree, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DBUILD_TESTING=OFF", "-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON",
                    "-DMINHATELA_QT_VERSION=" + QT_VERSION], **quiet)
    subprocess.run(["cmake", "--build", build, "--parallel", str(os.cpu_count()),
                    "--target", *PACKAGE_TARGETS], **quiet)
    packages = os.path.join(build, "packages")
    shutil.rmtree(packages, ignore_errors=True)
    subprocess.run(["cpack", "-G", "DEB", "--config", os.path.join(build, "CPackConfig.cmake"),
                    "-B", packages], **quiet)
    deb, = [f for f in os.listdir(packages) if f.endswith(".deb")]
    return os.path.join(packages, deb)


def checksum(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def members(deb):
    """(name, mtime, sha256 of the content) of every file and folder."""
    data = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], check=True,
                          capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        return [(m.name, m.mtime,
                 hashlib.sha256(tar.extractfile(m).read()).hexdigest() if m.isfile() else "")
                for m in tar.getmembers()]


# One line of `readelf -S -W`: name, type, address, offset, size.
SECTION = re.compile(r"^\s*\[\s*[1-9]\d*\]\s+(\S+)\s+(\S+)\s+[0-9a-f]+\s+([0-9a-f]+)\s+([0-9a-f]+)",
                     re.MULTILINE)


def sections(binary):
    """{name: sha256 of the content} of an ELF file's sections."""
    table = subprocess.run(["readelf", "-S", "-W", binary], check=True, capture_output=True,
                           text=True).stdout
    with open(binary, "rb") as f:
        content = f.read()
    found = {}
    for name, kind, offset, size in SECTION.findall(table):
        start, length = int(offset, 16), 0 if kind == "NOBITS" else int(size, 16)
        found[name] = hashlib.sha256(content[start:start + length]).hexdigest()
    return found


def differing_sections(first, second):
    a, b = sections(first), sections(second)
    return sorted(name for name in a.keys() | b.keys() if a.get(name) != b.get(name))


def unpacked(deb, folder):
    subprocess.run(["dpkg-deb", "-x", deb, folder], check=True)
    return folder


def objects(build):
    """{path under build: sha256} of the object files of a build tree."""
    found = {}
    for folder, _, names in os.walk(build):
        for name in names:
            if name.endswith(".o"):
                path = os.path.join(folder, name)
                found[os.path.relpath(path, build)] = checksum(path)
    return found


def differing_objects(builds, kept):
    """The object files that differ between two build trees, copied into kept."""
    a, b = (objects(build) for build in builds)
    differing = sorted(name for name in a.keys() | b.keys() if a.get(name) != b.get(name))
    for name in differing:
        for n, build in enumerate(builds, 1):
            if os.path.exists(os.path.join(build, name)):
                shutil.copy(os.path.join(build, name),
                            os.path.join(kept, "%d-%s" % (n, name.replace(os.sep, "_"))))
    return differing


def differences(debs, builds, kept):
    """Keeps both packages, the binaries they were made from and the objects
    that differ in kept; what differs between them, in words."""
    binaries = [os.path.join(build, "app/minhatela") for build in builds]
    lines = ["both packages, the unstripped binaries and the differing objects are kept in "
             + kept]
    trees = []
    for n, (deb, binary) in enumerate(zip(debs, binaries), 1):
        shutil.copy(deb, os.path.join(kept, "%d-%s" % (n, os.path.basename(deb))))
        shutil.copy(binary, os.path.join(kept, "%d-unstripped-%s" % (n, os.path.basename(binary))))
        trees.append(unpacked(deb, os.path.join(kept, "%d-unpacked" % n)))
    controls = [subprocess.run(["dpkg-deb", "-f", deb], check=True, capture_output=True,
                               text=True).stdout for deb in debs]
    if controls[0] != controls[1]:
        lines.append("control fields:\n%s\nagainst\n%s" % tuple(controls))
    first, second = (dict((name, (mtime, digest)) for name, mtime, digest in members(deb))
                     for deb in debs)
    for name in sorted(first.keys() | second.keys()):
        if first.get(name) == second.get(name):
            continue
        lines.append("member %s: %s against %s" % (name, first.get(name), second.get(name)))
        paths = [os.path.join(tree, name) for tree in trees]
        if all(os.path.isfile(p) for p in paths) and open(paths[0], "rb").read(4) == b"\x7fELF":
            lines.append("  its sections that differ: " + " ".join(differing_sections(*paths)))
    lines.append("the unstripped binaries' sections that differ: "
                 + " ".join(differing_sections(*binaries)))
    lines.append("the objects that differ: " + " ".join(differing_objects(builds, kept)))
    return "\n".join(lines)


def commit_time(tree):
    return int(subprocess.run(["git", "log", "-1", "--format=%ct"], cwd=tree, check=True,
                              capture_output=True, text=True).stdout)


# Its dates are those of the last commit, and it takes copies of a checkout.
@unittest.skipUnless(os.path.exists(os.path.join(SOURCE_DIR, ".git")),
                     "the sources are not a git checkout (a release tarball, say)")
class ReproduciblePackage(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="minhatela-reproducible-")
        cls.trees = []
        for name in ("first", "a-longer-second-folder"):
            tree = os.path.join(cls.root, name, "minhatela")
            shutil.copytree(SOURCE_DIR, tree, symlinks=True,
                            ignore=lambda d, names: [n for n in names if d == SOURCE_DIR
                                                     and n.startswith("build")])
            cls.trees.append(tree)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_same_package_from_other_folders_and_times(self):
        first = package(self.trees[0])
        # Whole seconds apart, as file dates are.
        time.sleep(1.1)
        second = package(self.trees[1])
        print("\n%s  %s\n%s  %s" % (checksum(first), first, checksum(second), second))
        if checksum(first) != checksum(second):
            builds = [os.path.join(tree, "build") for tree in self.trees]
            kept = tempfile.mkdtemp(prefix="minhatela-unreproducible-")
            self.fail("the packages differ\n" + differences((first, second), builds, kept))
        self.assertEqual({mtime for _, mtime, _ in members(first)},
                         {commit_time(self.trees[0])}, "not dated with the last commit")

    def test_other_dates(self):
        tree = self.trees[0]
        with self.subTest("a date set by the caller wins"):
            deb = package(tree, SOURCE_DATE_EPOCH="1234567890")
            self.assertEqual({m for _, m, _ in members(deb)}, {1234567890})
        with self.subTest("not a git checkout: the changelog's newest entry"):
            git = os.path.join(tree, ".git")
            os.rename(git, git + "-aside")
            self.addCleanup(os.rename, git + "-aside", git)
            changelog = subprocess.run(
                ["dpkg-parsechangelog", "-l", os.path.join(tree, "debian/changelog"),
                 "-S", "Timestamp"], check=True, capture_output=True, text=True).stdout
            self.assertEqual({m for _, m, _ in members(package(tree))}, {int(changelog)})


if __name__ == "__main__":
    unittest.main(verbosity=2)
