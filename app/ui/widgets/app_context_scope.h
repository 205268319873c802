#pragma once

class QWidget;

namespace quillmere {

class AppContext;

// How a control deep in the window (the new-recipe chooser's import card, the home screen's
// import button) reaches the application context without every screen handing it down: the
// root view attaches it once, and the nearest carrier answers. A test attaches its own context
// to its window. GUI thread.
class AppContextScope {
public:
    AppContextScope() = delete;

    // The context must outlive host.
    static void attach(QWidget* host, AppContext& context);
    // The context of the nearest carrier, or null outside any.
    static AppContext* of(const QWidget* widget);
};

} // namespace quillmere
