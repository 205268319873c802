#pragma once

#include <QStringList>
#include <QWidget>

namespace quillmere {

// A publication's tags as a wrapping row of small tinted chips: a curated key (exactly as
// stored) shows its emoji and label, any other tag its own text. Not tappable. Owned by the
// page; GUI thread.
class CommunityDetailTagChips final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityDetailTagChips)

public:
    explicit CommunityDetailTagChips(const QStringList& tags, QWidget* parent = nullptr);

    // The label a tag's chip shows.
    static QString labelFor(const QString& tag);
    QStringList labels() const;
};

} // namespace quillmere
