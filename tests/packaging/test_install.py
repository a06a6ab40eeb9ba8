# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The install rules and the Debian package, checked from the outside.

Run by CTest with MINHATELA_BUILD_DIR (the configured build tree),
MINHATELA_APP_ID, MINHATELA_BINARY (the built program), and the package's
expected name and recommended Wayland platform (MINHATELA_PACKAGE_NAME,
MINHATELA_WAYLAND_PACKAGE), which depend on the Qt version built on, and the
project's version (MINHATELA_VERSION).
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image

from cpackdeb import make_package

BUILD_DIR = os.environ.get("MINHATELA_BUILD_DIR", "build")
APP_ID = os.environ.get("MINHATELA_APP_ID", "io.github.minhatela.MinhaTela")
BINARY = os.environ.get("MINHATELA_BINARY", os.path.join(BUILD_DIR, "app/minhatela"))
PACKAGE_NAME = os.environ.get("MINHATELA_PACKAGE_NAME", "minhatela")
WAYLAND_PACKAGE = os.environ.get("MINHATELA_WAYLAND_PACKAGE", "qtwayland5")
VERSION = os.environ.get("MINHATELA_VERSION", "1.0.0")
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
ICON_SIZES = (16, 32, 48, 64, 128, 256, 512)


def expected_files(prefix):
    """Every file the install puts in place, relative to the root."""
    files = {
        prefix + "/bin/minhatela",
        prefix + "/share/applications/%s.desktop" % APP_ID,
        prefix + "/share/metainfo/%s.metainfo.xml" % APP_ID,
        prefix + "/share/man/man1/minhatela.1.gz",
        prefix + "/share/doc/%s/changelog.gz" % PACKAGE_NAME,
        prefix + "/share/doc/%s/copyright" % PACKAGE_NAME,
    }
    files.update(prefix + "/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID)
                 for s in ICON_SIZES)
    return {f.lstrip("/") for f in files}


def files_under(root):
    return {os.path.relpath(os.path.join(d, f), root)
            for d, _, names in os.walk(root) for f in names}


def owning_package(path):
    """The Debian package that installed a file, also when the file is reached
    through the merged /lib -> /usr/lib link."""
    for candidate in (path, "/usr" + path, os.path.realpath(path)):
        found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        if found.returncode == 0:
            return found.stdout.split(":")[0]
    raise AssertionError("no package has " + path)


def linked_packages(binary):
    """The packages of the libraries the binary itself needs."""
    dynamic = subprocess.run(["readelf", "-d", binary], check=True, capture_output=True,
                             text=True).stdout
    needed = {line.split("[")[1].rstrip("]") for line in dynamic.splitlines()
              if "(NEEDED)" in line}
    paths = {}
    for line in subprocess.run(["ldd", binary], check=True, capture_output=True,
                               text=True).stdout.splitlines():
        name, arrow, rest = line.strip().partition(" => ")
        if arrow and name in needed:
            paths[name] = rest.split(" (")[0]
    return {owning_package(path) for path in paths.values()}


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.strip().partition("=")
            if sep:
                entry[key] = value
    return entry


class InstalledTree(unittest.TestCase):

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="minhatela-install-")
        self.addCleanup(shutil.rmtree, self.root)

    def assertKeepsRunning(self, binary):
        """Starts the binary on the offscreen platform and sees it still running
        a moment later, then ends it."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        try:
            time.sleep(1.5)
            if program.poll() is not None:
                self.fail("it ended with %d: %s"
                          % (program.returncode, program.stderr.read().decode()))
        finally:
            program.kill()
            program.wait()
            program.stderr.close()

    def assertDesktopLayout(self, root, prefix):
        self.assertEqual(files_under(root), expected_files(prefix))
        share = os.path.join(root, prefix.lstrip("/"), "share")
        entry = desktop_entry(os.path.join(share, "applications", APP_ID + ".desktop"))
        self.assertEqual(entry["Name"], "Minha Tela")
        self.assertEqual(entry["Name[pt]"], "Minha Tela")
        self.assertTrue(entry["Comment[pt]"])
        self.assertNotEqual(entry["Comment[pt]"], entry["Comment"])
        self.assertEqual(entry["Exec"], "minhatela")
        self.assertMetainfo(os.path.join(share, "metainfo", APP_ID + ".metainfo.xml"))
        for size in ICON_SIZES:
            icon = os.path.join(share, "icons/hicolor/%dx%d/apps" % (size, size),
                                entry["Icon"] + ".png")
            with Image.open(icon) as image:
                self.assertEqual(image.size, (size, size))
                self.assertEqual(image.convert("RGBA").getpixel((0, 0))[3], 0,
                                 "icon corner not transparent")
        self.assertTrue(os.access(os.path.join(root, prefix.lstrip("/"), "bin/minhatela"),
                                  os.X_OK))

    def assertMetainfo(self, path):
        """Name and summary in English and Portuguese; the release is this
        version and says what it holds."""
        component = ElementTree.parse(path).getroot()
        for tag in ("name", "summary"):
            texts = {e.get(XML_LANG): e.text for e in component.findall(tag)}
            self.assertEqual(set(texts), {None, "pt"}, tag)
            self.assertTrue(texts["pt"], tag)
        release, = component.findall("releases/release")
        self.assertEqual(release.get("version"), VERSION)
        self.assertTrue(release.findtext("description/p", "").strip())

    def assertVersion(self, binary):
        """--version names the program and the project's version, without a display."""
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        answer = subprocess.run([binary, "--version"], env=env, capture_output=True, text=True)
        self.assertEqual((answer.returncode, answer.stdout), (0, "minhatela %s\n" % VERSION))

    def test_install_honours_prefix_and_destdir(self):
        prefix = "/opt/minhatela-test"
        env = dict(os.environ, DESTDIR=self.root)
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", prefix], env=env,
                       check=True, stdout=subprocess.DEVNULL)
        self.assertDesktopLayout(self.root, prefix)
        self.assertKeepsRunning(os.path.join(self.root, prefix.lstrip("/"), "bin/minhatela"))
        self.assertVersion(os.path.join(self.root, prefix.lstrip("/"), "bin/minhatela"))

    def test_debian_package(self):
        deb = make_package(BUILD_DIR, os.path.join(self.root, "packages"))

        def field(name):
            return subprocess.run(["dpkg-deb", "-f", deb, name], check=True,
                                  capture_output=True, text=True).stdout.strip()

        self.assertEqual(field("Package"), PACKAGE_NAME)
        self.assertEqual(field("Version"), VERSION)
        self.assertTrue(field("Maintainer"))
        self.assertTrue(field("Description"))
        self.assertEqual(field("Recommends"), WAYLAND_PACKAGE)
        depends = {d.split()[0] for d in field("Depends").replace("|", ",").split(",")}
        linked = linked_packages(BINARY)
        self.assertTrue(any(p.startswith("libqcustomplot") for p in linked), linked)
        self.assertLessEqual(linked, depends)

        tree = os.path.join(self.root, "tree")
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        self.assertDesktopLayout(tree, "/usr")
        self.assertKeepsRunning(os.path.join(tree, "usr/bin/minhatela"))
        self.assertVersion(os.path.join(tree, "usr/bin/minhatela"))


if __name__ == "__main__":
    unittest.main()
