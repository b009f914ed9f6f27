#pragma once
// Everything the program does runs as a message on the main thread: an input event, a
// timer, a tick, a menu command. These helpers give each of them the same frame.
#include <functional>

namespace gtkmsg {

// Runs Handler now as one message: an exception it raises is shown as the application
// shows exceptions (never carried into GTK's C code), and afterwards the forms'
// invalidated areas are painted, also while a modal dialog runs its own loop.
void Dispatch(const std::function<void()>& Handler);

// Runs Handler as a message the next time the main loop handles messages.
void Post(std::function<void()> Handler);

// Paints the invalidated areas of every form.
void PaintForms();

}  // namespace gtkmsg
