#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

namespace quillmere {

class AppLocalizations;

// The fixed content of the FAQ: five questions and three how-tos with a picture for every step.
// Built from the current language at every rebuild of the FAQ screen and never kept. The
// picture captions are English in every language. Plain values; any thread.
namespace faq {

// A step's picture under "assets/images/faqs/"; the caption stands in while it is missing.
struct FaqAsset {
    QString fileName;
    QString caption;
};

struct FaqStep {
    QString title;
    QString description;
    QString icon; // resource path
    FaqAsset image;
    std::optional<QString> tip;
};

struct HowTo {
    QString id;
    QString icon;
    QColor color;
    QString title;
    QString subtitle;
    std::vector<FaqStep> steps;
};

struct TextQuestion {
    QString icon;
    QColor color;
    QString question;
    QString subtitle;
    QString answer;
    std::optional<QString> howToId;
};

inline constexpr auto kAssetFolder = "assets/images/faqs/";

std::vector<TextQuestion> buildQuestions(const AppLocalizations& l10n);
std::vector<HowTo> buildHowTos(const AppLocalizations& l10n);

// Whether the normalised query occurs in the question, its subtitle or its answer.
bool questionMatchesQuery(const TextQuestion& question, const QString& normalizedQuery);
// Whether it occurs in the title, the subtitle, or a step's title, description or tip.
bool howToMatchesQuery(const HowTo& howTo, const QString& normalizedQuery);

// The how-to a question leads to, looked up in the full list; null when none has its id.
const HowTo* howToFor(const TextQuestion& question, const std::vector<HowTo>& howTos);

} // namespace faq

} // namespace quillmere
