#pragma once
// What waits until the user sees a window.

#include <functional>

class QWidget;

// Runs `then` once, when the window system first shows `window` (its first
// Expose event). Call it before or right after showing the window.
void whenFirstExposed(QWidget* window, std::function<void()> then);
