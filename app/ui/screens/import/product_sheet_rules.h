#pragma once

#include "data/additives.h"
#include "services/import/lookup/product_info.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

class AppLocalizations;

// How a NOVA group or a Nutri-Score grade is drawn: the colour that carries its meaning, the
// text in the circle and the word under it.
struct GradeLook {
    QColor color;
    QString symbol;
    QString word;

    bool operator==(const GradeLook&) const = default;
};

// One nutrition chip: the value in bold over its label.
struct NutritionChipText {
    QString key;
    QString value;
    QString label;

    bool operator==(const NutritionChipText&) const = default;
};

// One line of the additives section; an unknown tag has no level (the theme's outline dot).
struct AdditiveLine {
    QString name;
    QString description;
    std::optional<AdditiveConcernLevel> level;

    bool operator==(const AdditiveLine&) const = default;
};

struct AdditivesSummary {
    int found = 0;
    int caution = 0;
    int moderate = 0;
    QList<AdditiveLine> lines;
};

// What the product sheet shows of a ProductInfo, as plain values: the rules the sheet's widgets
// only draw. Pure functions; any thread.
namespace product_sheet {

inline const QColor kGrey = QColor::fromRgba(0xFF9E9E9E);
inline const QColor kCaution = QColor::fromRgba(0xFFC62828);
inline const QColor kModerate = QColor::fromRgba(0xFFEF6C00);
inline const QColor kSafe = QColor::fromRgba(0xFF2E7D32);

GradeLook novaLook(qint64 group);
// Looked up lower-cased; the circle shows the grade upper-cased.
GradeLook nutriScoreLook(const QString& grade);
// Halves away from zero: 12.5 gives 13, -0.5 gives -1.
qint64 roundHalfAwayFromZero(double value);
// The chips in the sheet's order (calories, protein, carbs, fat, saturated fat, sugar, fiber,
// sodium), each only when its value is present; empty without nutriments.
QList<NutritionChipText> nutritionChips(const ProductInfo& product, const AppLocalizations& l10n);
// Known tags sorted caution, moderate, safe (stable within a level), then the unknown ones in
// tag order, named by the tag without "en:" and upper-cased.
AdditivesSummary summarizeAdditives(const QStringList& tags);
// The credit line of the record's own database, with " · updated Mar 2024" when the record
// says when it changed; month names are English in every language.
QString sourceCredit(const ProductInfo& product);
bool looksIncomplete(const ProductInfo& product);
// "View / fix" leads to the Open Food Facts page, which only that database's records have.
bool offersFix(const ProductInfo& product);

inline const QString kIncompleteText =
    QStringLiteral("This record looks incomplete — some details may be missing or out of date.");
inline const QString kFixText = QStringLiteral("Doesn't match the label? View / fix");

} // namespace product_sheet

} // namespace quillmere
