#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace quillmere {

// What the user feels like eating, in the order the wizard offers them.
enum class CravingMood { Sweet, Savory, Light, Filling, Quick, Special };
// Where suggestions come from.
enum class CravingSource { MyRecipes, Community, Both };

inline constexpr CravingMood kCravingMoods[] = {CravingMood::Sweet, CravingMood::Savory, CravingMood::Light,
    CravingMood::Filling, CravingMood::Quick, CravingMood::Special};
inline constexpr CravingSource kCravingSources[] = {CravingSource::MyRecipes, CravingSource::Community,
    CravingSource::Both};

QString cravingMoodEmoji(CravingMood mood);
QString cravingSourceEmoji(CravingSource source);

// One choice of the wizard's category step: a course id, a category id, or one of the special
// ids that begin with "__" ("__under20", "__5ings", ...). `labelKey` names the catalogue text
// the wizard shows for it.
struct CravingCategoryOption {
    QString id;
    QString emoji;
    QString labelKey;

    bool operator==(const CravingCategoryOption&) const = default;
};

// The options of the given moods, in the order they were picked (every mood's, in the moods'
// order, when none is given); an id offered by two moods appears once, as the first offers it.
QList<CravingCategoryOption> getCategoryOptionsForMoods(const QList<CravingMood>& moods);

// The ids that stand for a rule rather than a course or category.
bool isSpecialCravingCategory(QStringView id);

} // namespace quillmere
