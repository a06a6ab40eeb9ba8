// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLATFORM_H
#define PLATFORM_H

// What the program asks of the platform it runs on.
namespace Platform {

// Whether the window is a Wayland client: the toolkit's "wayland" platform
// or one of its variants ("wayland-egl", "wayland-xcomposite-glx", ...).
bool isWayland();

} // namespace Platform

#endif // PLATFORM_H
