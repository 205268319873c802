#pragma once

#include "providers/observable.h"
#include "ui/widgets/selection_bar/selection_action_bar.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace quillmere {

// The rule by which a multi-selection screen publishes its bar into the shell's slot: after
// the frame in which it changed, a screen that is selecting with at least one item publishes a
// freshly built bar when none is published or, for a bar that shows the count, when the count
// differs from the one last published; otherwise it withdraws the bar it published. The recipe
// list, the planner and the shopping list share it. Owned by its screen; UI thread.
class SelectionBarPublisher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SelectionBarPublisher)

public:
    using Builder = std::function<SelectionActionBar(int selectedCount)>;

    SelectionBarPublisher(QWidget* screen, Observable<QPointer<QWidget>>& slot, Builder build, bool showsCount);

    // The screen's selection now; the slot is brought in line after this frame.
    void selectionChanged(bool selecting, int selectedCount);
    // Applies the rule at once (what the after-frame step runs).
    void settle();

    QWidget* published() const { return m_published; }

private:
    QPointer<QWidget> m_screen;
    Observable<QPointer<QWidget>>& m_slot;
    Builder m_build;
    bool m_showsCount = false;
    bool m_selecting = false;
    int m_count = 0;
    std::optional<int> m_publishedCount;
    QPointer<QWidget> m_published;
    bool m_scheduled = false;
};

} // namespace quillmere
