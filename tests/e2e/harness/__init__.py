# SPDX-FileCopyrightText: 2026 Minha Tela developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end tests and the ./dev tools drive the real program with:
display servers and buses that own their processes, the program's launcher,
its controls as the screen shows them, and readings of its plot."""
