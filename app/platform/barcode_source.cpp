/*
 * Stores a source's status and reason before announcing them, so listeners read matching values;
 * an unchanged pair emits nothing.
 */
#include "platform/barcode_source.h"

namespace quillmere {

void BarcodeSource::setStatus(Status status, QString reason)
{
    if (status == m_status && reason == m_reason)
        return;
    m_status = status;
    m_reason = std::move(reason);
    emit statusChanged(m_status);
}

} // namespace quillmere

#include "moc_barcode_source.cpp"
