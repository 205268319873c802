/*
 * Gathers selection changes into one deferred update of the shell's slot. selectionChanged records
 * the newest state and schedules settle, which compares it with the last published bar and then
 * keeps, replaces or withdraws that bar. The slot may hold another bar by then, so it is cleared
 * only while it still holds this publisher's own.
 */
#include "ui/widgets/selection_bar/selection_bar_publisher.h"

#include "providers/after_frame.h"

namespace quillmere {

SelectionBarPublisher::SelectionBarPublisher(
    QWidget* screen, Observable<QPointer<QWidget>>& slot, Builder build, bool showsCount)
    : QObject(screen), m_screen(screen), m_slot(slot), m_build(std::move(build)), m_showsCount(showsCount)
{
}

void SelectionBarPublisher::selectionChanged(bool selecting, int selectedCount)
{
    m_selecting = selecting;
    m_count = selectedCount;
    // Changes made before the callback runs share it, and it reads the members then: counts 1, 2
    // and 3 in one frame publish once, with 3.
    if (m_scheduled || !m_screen)
        return;
    m_scheduled = true;
    // The shell must not change while the screen is being built.
    afterFrame(m_screen.data(), [this] {
        m_scheduled = false;
        settle();
    });
}

void SelectionBarPublisher::settle()
{
    m_scheduled = false;
    const bool ours = m_published && m_slot.value() == m_published;
    if (m_selecting && m_count > 0) {
        const bool countChanged = m_showsCount && m_publishedCount != m_count;
        if (ours && !countChanged)
            return;
        // The old bar is remembered and deleted only after the slot holds the new one.
        QPointer<QWidget> previous = m_published;
        m_published = m_build(m_count).build(m_screen);
        m_published->hide();
        m_publishedCount = m_count;
        m_slot.set(m_published);
        if (previous && previous != m_published)
            previous->deleteLater();
        return;
    }
    if (ours)
        m_slot.set(nullptr);
    if (m_published)
        m_published->deleteLater();
    m_published = nullptr;
    m_publishedCount.reset();
}

} // namespace quillmere

#include "moc_selection_bar_publisher.cpp"
