#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace quillmere {

class AppLocalizations;

// The fixed content of the import guides: five categories of guides, each guide an ordered list
// of steps. Built in code from the current language at every rebuild of the guides screen, so a
// language switch shows at once; nothing is read from files or servers. The per-app guides of
// the last category are English in every language. Plain values; any thread.
namespace import_guides {

enum class AssetType { screenshot, gif, video };

// A step's picture under "assets/images/guides/"; the description stands in while it is missing.
struct StepAsset {
    AssetType type = AssetType::screenshot;
    QString description;
    QString fileName;
};

struct GuideStep {
    QString title;
    QString description;
    QString icon; // resource path
    std::optional<StepAsset> asset;
    std::optional<QString> tip;
};

struct ImportGuide {
    QString id;
    QString icon;
    QColor color;
    QString title;
    QString subtitle;
    std::optional<QString> tag;
    QString difficulty;
    QString timeEstimate;
    QString webSlug; // the last segment of the guide's page on the web site
    std::vector<GuideStep> steps;
};

struct GuideCategory {
    QString title;
    QString icon;
    std::vector<ImportGuide> guides;
};

inline constexpr auto kAssetFolder = "assets/images/guides/";

std::vector<GuideCategory> buildCategories(const AppLocalizations& l10n);

// The search text as it is compared: lower-cased, then trimmed.
QString normalizeQuery(const QString& query);

// Whether the normalised query occurs in the guide's title, subtitle, or a step's title,
// description or tip, each lower-cased but not trimmed. Nothing else is searched.
bool guideMatchesQuery(const ImportGuide& guide, const QString& normalizedQuery);

} // namespace import_guides

} // namespace quillmere
