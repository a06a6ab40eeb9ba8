// SPDX-FileCopyrightText: 2026 Minha Tela developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLATFORM_H
#define PLATFORM_H

// What the program asks of the platform it runs on.
namespace Platform {

// Whether the window is a Wayland client: the toolkit's "wayland" platform
// or one of its variants ("wayland-egl", "wayland-xcomposite-glx", ...).
bool isWayland();

// Keeps the memory of every thread in the C library's one heap, where
// giveBackFreed() reaches all of it. Qt's D-Bus thread reads each call from
// the accessibility bus, as large as its client made it; freed, such blocks
// would stay in a heap of that thread's own, which the library gives back
// only in part. To be made before the program starts any thread.
void keepOneHeap();
// Gives back to the system the memory freed and kept for later.
void giveBackFreed();

} // namespace Platform

#endif // PLATFORM_H
