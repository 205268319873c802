#include "providers/sidebar_collapsed_notifier.h"

#include "providers/preference_reader.h"

#include <QDebug>

namespace quillmere {
namespace {

const QString kKey = QStringLiteral("desktop_sidebar_collapsed");

bool restore(const PreferenceStore& store)
{
    PreferenceReader read(store);
    const bool collapsed = read.boolOr(kKey, false);
    read.logErrors("Sidebar");
    return collapsed;
}

} // namespace

SidebarCollapsedNotifier::SidebarCollapsedNotifier(PreferenceStore& store)
    : m_store(store), m_state(restore(store))
{
}

void SidebarCollapsedNotifier::set(bool collapsed)
{
    m_state.set(collapsed);
    const PreferenceWriteResult result = m_store.write(PreferenceChange::set(kKey, collapsed));
    if (!result.ok)
        qDebug().noquote() << "[Sidebar] Collapsed state not saved:" << result.error;
}

} // namespace quillmere
