#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// The community's curated tags, in the order they are offered: key, display name and emoji.
// Pure data; any thread.
struct CommunityTagData {
    QString key;
    QString displayName;
    QString emoji;

    static const QList<CommunityTagData>& all();
    static std::optional<CommunityTagData> find(const QString& key);
    // A curated key as its emoji, a space and its display name; any other key unchanged.
    static QString labelOf(const QString& key);
};

} // namespace quillmere
