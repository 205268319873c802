#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;
struct RecipeSummary;

// The meta lines of the recipes a view paints, kept per id while the times, the servings and
// the catalogue stay the same, so a repaint formats no text. UI thread.
class MetaLineCache {
public:
    const QString& of(const AppLocalizations& l10n, const RecipeSummary& recipe);

private:
    struct Entry {
        const AppLocalizations* l10n = nullptr;
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        std::optional<QString> servings;
        QString text;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace quillmere
