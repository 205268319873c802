#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <list>
#include <optional>

namespace quillmere {

// A decoded picture as a view paints it, with the blurred copy its glass chips draw from, made
// once with the decode.
struct DecodedPicture {
    QImage image;
    QImage blurred; // small; drawn scaled up, which is the blur

    // What it holds in memory: bytes per line times height, of both images.
    qint64 bytes() const;
};

// The memory cache of decoded pictures shared by every view of the community: least recently
// used first out, bounded by the bytes the images hold, not by their count, so a feed of large
// covers cannot grow without end. A hit paints without a decode. A picture larger than the
// whole budget is not kept. Owned by the network picture cache; UI thread.
class DecodedPictureLru final {
public:
    static constexpr qint64 kDefaultBudgetBytes = 96LL * 1024 * 1024;

    explicit DecodedPictureLru(qint64 budgetBytes = kDefaultBudgetBytes) : m_budget(budgetBytes) {}

    // Marks the entry as used now.
    std::optional<DecodedPicture> find(const QString& key);
    void insert(const QString& key, DecodedPicture picture);

    qint64 bytes() const { return m_bytes; }
    qint64 budget() const { return m_budget; }
    // The most bytes held at any moment.
    qint64 peakBytes() const { return m_peak; }
    qsizetype size() const { return m_index.size(); }

private:
    struct Entry {
        QString key;
        DecodedPicture picture;
        qint64 bytes = 0;
    };

    qint64 m_budget;
    qint64 m_bytes = 0;
    qint64 m_peak = 0;
    std::list<Entry> m_order; // most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
};

} // namespace quillmere
