# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package of a configured build tree, as CPack makes it."""

import os
import subprocess


def make_package(build_dir, packages):
    """Makes the package of build_dir in the folder packages; its path."""
    subprocess.run(["cpack", "-G", "DEB", "--config",
                    os.path.join(build_dir, "CPackConfig.cmake"), "-B", packages],
                   check=True, stdout=subprocess.DEVNULL)
    deb, = [os.path.join(packages, f) for f in os.listdir(packages) if f.endswith(".deb")]
    return deb
