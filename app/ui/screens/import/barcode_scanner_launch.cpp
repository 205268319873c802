/*
 * Makes a pushed scan page awaitable. openBarcodeScanner pushes the page and suspends on a
 * ScanAnswer, whose state is shared by the screen's closer, a watch on the router's stack and the
 * router's destruction. The first of them to give an answer settles it, and later ones are
 * ignored.
 */
#include "ui/screens/import/barcode_scanner_launch.h"

#include "router/app_router.h"
#include "router/route_table.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace quillmere {

namespace {

// The answer of one scan page; it arrives once, from the screen's closer or from its page
// leaving the stack, and resumes the opener from the event loop.
struct ScanAnswer {
    // Held through a shared_ptr, so the copies of ScanAnswer in the lambdas and the one being
    // awaited see the same answer.
    struct State {
        bool done = false;
        std::optional<BarcodeScanResult> value;
        std::coroutine_handle<> waiting;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    void give(std::optional<BarcodeScanResult> value) const
    {
        if (state->done)
            return;
        state->done = true;
        state->value = std::move(value);
        // Resumed through a zero timer, so the opener continues only after the giver's call stack
        // has unwound, including the closePage that follows in the closer. With nobody waiting
        // yet, await_ready finds done set and no resume is needed.
        if (const std::coroutine_handle<> waiting = state->waiting)
            QTimer::singleShot(0, QCoreApplication::instance(), [waiting] { waiting.resume(); });
    }

    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> waiting) const { state->waiting = waiting; }
    std::optional<BarcodeScanResult> await_resume() const { return state->value; }
};

// Looks for the key at any depth, so a scan page covered by another page still counts as present.
bool onStack(const AppRouter& router, quint64 key)
{
    for (const RouterEntry& entry : router.stack()) {
        if (entry.key == key)
            return true;
    }
    return false;
}

} // namespace

QCoro::Task<std::optional<BarcodeScanResult>> openBarcodeScanner(AppRouter& router, BarcodeScannerServices services)
{
    const ScanAnswer answer;
    // Shared because the lambdas are made before pushPage returns the key; they read it only when
    // called later.
    auto key = std::make_shared<quint64>(0);
    QPointer<AppRouter> guarded(&router);
    *key = router.pushPage([services = std::move(services), answer, key, guarded](QWidget* parent) -> QWidget* {
        auto* screen = new BarcodeScannerScreen(services, parent);
        screen->setCloser([answer, key, guarded](std::optional<BarcodeScanResult> result) {
            // Given first: taking the page off then reads as no answer and is ignored.
            answer.give(std::move(result));
            if (guarded)
                guarded->closePage(*key);
        });
        screen->setIsbnOpener([key, guarded](QString isbn) {
            if (!guarded)
                return;
            const QString location = routeLocation(Route::CookbookAddBook, {}, {{QStringLiteral("isbn"), isbn}});
            // On top, the scan page is swapped in place; otherwise it is closed by key and the
            // ISBN page pushed. Neither gives an answer, so the stack watch does.
            if (!guarded->stack().isEmpty() && guarded->current().key == *key) {
                guarded->replace(location);
            } else {
                guarded->closePage(*key);
                guarded->push(location);
            }
        });
        return screen;
    });
    // The page gone without an answer (replaced, popped, the stack reset) gives none.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = QObject::connect(&router, &AppRouter::stackChanged, &router, [answer, key, guarded, watch] {
        if (guarded && !onStack(*guarded, *key)) {
            QObject::disconnect(*watch);
            answer.give(std::nullopt);
        }
    });
    // Without this a router destroyed during the scan would leave the opener suspended for good.
    QObject::connect(&router, &QObject::destroyed, [answer] { answer.give(std::nullopt); });
    std::optional<BarcodeScanResult> result = co_await answer;
    // The watch may have disconnected itself already; a second disconnect just returns false.
    QObject::disconnect(*watch);
    co_return result;
}

} // namespace quillmere
