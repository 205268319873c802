/*
 * Reads one stored switch at construction and writes it back on each set.
 */
#include "providers/sidebar_collapsed_notifier.h"

#include "providers/preference_reader.h"

#include <QDebug>

namespace quillmere {
namespace {

const QString kKey = QStringLiteral("desktop_sidebar_collapsed");

} // namespace

SidebarCollapsedNotifier::SidebarCollapsedNotifier(PreferenceStore& store)
    : m_store(store), m_state(PreferenceReader::single(store, kKey, false, "Sidebar"))
{
}

void SidebarCollapsedNotifier::set(bool collapsed)
{
    m_state.set(collapsed);
    const PreferenceWriteResult result = m_store.write(PreferenceChange::set(kKey, collapsed));
    // The published value is not rolled back, so after a failed write the sidebar keeps the user's
    // choice for this run.
    if (!result.ok)
        qDebug().noquote() << "[Sidebar] Collapsed state not saved:" << result.error;
}

} // namespace quillmere
