#pragma once

#include <QList>
#include <QString>

namespace quillmere {

// A curated community tag: the key stored and sent to the service, its English label (shown as
// it stands in every language) and its emoji.
struct CommunityTag {
    QString tag;
    QString label;
    QString emoji;

    friend bool operator==(const CommunityTag&, const CommunityTag&) = default;
};

// The 20 curated tags the feed filters by and the tag picker offers, in the order they are
// shown. Constant data, built once on first use (thread-safe); any thread.
class CommunityTagData {
public:
    static const QList<CommunityTag>& tags();
    // Exact, case-sensitive key comparison: "Vegan" is not curated, "vegan" is.
    static const CommunityTag* find(const QString& tag);
};

} // namespace quillmere
