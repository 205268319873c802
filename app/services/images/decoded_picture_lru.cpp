/*
 * Keeps decoded pictures in a list ordered by use, with a hash from each key to its list node and
 * a running byte total. Hits and inserts go to the front, eviction takes from the back, and all
 * three must change together.
 */
#include "services/images/decoded_picture_lru.h"

namespace quillmere {

qint64 DecodedPicture::bytes() const
{
    return qint64(image.bytesPerLine()) * image.height() + qint64(blurred.bytesPerLine()) * blurred.height();
}

std::optional<DecodedPicture> DecodedPictureLru::find(const QString& key)
{
    const auto it = m_index.constFind(key);
    if (it == m_index.cend())
        return std::nullopt;
    // Splicing relinks the node without moving it, so the iterator in m_index stays valid.
    m_order.splice(m_order.begin(), m_order, *it);
    return m_order.front().picture;
}

void DecodedPictureLru::insert(const QString& key, DecodedPicture picture)
{
    if (const auto it = m_index.find(key); it != m_index.end()) {
        m_bytes -= (*it)->bytes;
        m_order.erase(*it);
        m_index.erase(it);
    }
    const qint64 size = picture.bytes();
    // Any older entry is already gone, so an oversized replacement leaves the key absent.
    if (size > m_budget)
        return;
    // Room first, so the held bytes never pass the budget, not even for a moment.
    while (!m_order.empty() && m_bytes + size > m_budget) {
        m_bytes -= m_order.back().bytes;
        m_index.remove(m_order.back().key);
        m_order.pop_back();
    }
    m_order.push_front(Entry{key, std::move(picture), size});
    m_index.insert(key, m_order.begin());
    m_bytes += size;
    m_peak = std::max(m_peak, m_bytes);
}

} // namespace quillmere
