/*
 * Lets a coroutine wait for a sheet's result, taking whichever comes first, its finished signal or
 * its destruction.
 */
#include "ui/widgets/sheet_answer.h"

#include "ui/widgets/adaptive_sheet.h"

#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>

namespace quillmere {

namespace {

// The answer of one showing; it arrives once, from finish() or from the sheet's destruction.
struct Answer {
    struct State {
        bool done = false;
        QVariant value;
        std::coroutine_handle<> waiting;
    };
    // The coroutine and both signal handlers hold copies of Answer that share this state. A
    // destroyed signal arriving after the coroutine has ended therefore still finds it, sees done
    // and changes nothing.
    std::shared_ptr<State> state = std::make_shared<State>();

    void give(const QVariant& value) const
    {
        if (state->done)
            return;
        state->done = true;
        state->value = value;
        // Resumes from the event loop, so the waiting code does not run inside the sheet's signal
        // or destructor.
        if (const std::coroutine_handle<> waiting = state->waiting)
            QTimer::singleShot(0, QCoreApplication::instance(), [waiting] { waiting.resume(); });
    }

    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<> waiting) const { state->waiting = waiting; }
    QVariant await_resume() const { return state->value; }
};

} // namespace

QCoro::Task<QVariant> sheetResult(AdaptiveSheet* sheet)
{
    const Answer answer;
    if (!sheet)
        co_return QVariant();
    QObject::connect(sheet, &AdaptiveSheet::finished, [answer](const QVariant& result) { answer.give(result); });
    // A sheet destroyed without finishing yields an invalid QVariant, the same as a null sheet.
    QObject::connect(sheet, &QObject::destroyed, [answer] { answer.give(QVariant()); });
    co_return co_await answer;
}

} // namespace quillmere
