#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// Where a recipe comes from, as the import screens mark it. Separate from the import engine's
// own platform of a link, which follows other rules.
enum class RecipePlatform { instagram, tiktok, youtube, pinterest, facebook, website };

// A platform's display name and brand colours; the first colour is its accent.
struct PlatformInfo {
    QString name;
    QList<QColor> colors;

    QColor accent() const { return colors.constFirst(); }
};

const PlatformInfo& platformInfo(RecipePlatform platform);

// The platform a link or text names, by plain markers in a fixed order, else a bare host name
// reads as a website; none for empty text or text without either. Pure; any thread.
std::optional<RecipePlatform> detectPlatform(QStringView text);

} // namespace quillmere
