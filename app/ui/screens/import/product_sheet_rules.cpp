/*
 * Turns a ProductInfo into the plain texts, colours and yes/no answers that the product sheet's
 * widgets draw. The functions keep no shared state and touch no widget; missing data yields an
 * empty list, a shorter line or false, not an error. Nutrition values pass through one rounding
 * helper, and additive tags are handled in two passes, known ones first and then the rest.
 */
#include "ui/screens/import/product_sheet_rules.h"

#include "l10n/app_localizations.h"

#include <algorithm>
#include <cmath>

namespace quillmere::product_sheet {

GradeLook novaLook(qint64 group)
{
    // The number is kept even for a group outside 1 to 4, so group 7 gives a grey "7" over the
    // word Unknown.
    const QString symbol = QString::number(group);
    switch (group) {
    case 1:
        return {QColor::fromRgba(0xFF2E7D32), symbol, QStringLiteral("Unprocessed")};
    case 2:
        return {QColor::fromRgba(0xFF558B2F), symbol, QStringLiteral("Processed ingredients")};
    case 3:
        return {QColor::fromRgba(0xFFEF6C00), symbol, QStringLiteral("Processed food")};
    case 4:
        return {QColor::fromRgba(0xFFC62828), symbol, QStringLiteral("Ultra-processed")};
    default:
        return {kGrey, symbol, QStringLiteral("Unknown")};
    }
}

GradeLook nutriScoreLook(const QString& grade)
{
    const QString key = grade.toLower();
    const QString symbol = grade.toUpper();
    if (key == u"a")
        return {QColor::fromRgba(0xFF1B5E20), symbol, QStringLiteral("Excellent")};
    if (key == u"b")
        return {QColor::fromRgba(0xFF558B2F), symbol, QStringLiteral("Good")};
    if (key == u"c")
        return {QColor::fromRgba(0xFFF9A825), symbol, QStringLiteral("Average")};
    if (key == u"d")
        return {QColor::fromRgba(0xFFEF6C00), symbol, QStringLiteral("Poor")};
    if (key == u"e")
        return {QColor::fromRgba(0xFFC62828), symbol, QStringLiteral("Bad")};
    // Any other grade keeps its own text in grey but has no word, so callers must cope with an
    // empty one.
    return {kGrey, symbol, QString()};
}

qint64 roundHalfAwayFromZero(double value)
{
    // std::round takes halves away from zero whatever the current rounding mode. The value must be
    // finite and fit 64 bits for the cast to be defined.
    return qint64(std::round(value));
}

QList<NutritionChipText> nutritionChips(const ProductInfo& product, const AppLocalizations& l10n)
{
    QList<NutritionChipText> chips;
    if (!product.nutriments)
        return chips;
    const struct {
        const char* key;
        QString label;
        const char* unit;
    } order[] = {
        {"calories", l10n.nutritionCalories(), ""},
        {"protein", l10n.nutritionProtein(), "g"},
        {"carbs", l10n.nutritionCarbs(), "g"},
        {"fat", l10n.nutritionFat(), "g"},
        {"saturatedFat", l10n.nutritionSaturatedFat(), "g"},
        {"sugar", l10n.nutritionSugar(), "g"},
        {"fiber", l10n.nutritionFiber(), "g"},
        {"sodium", l10n.nutritionSodium(), "mg"},
    };
    for (const auto& entry : order) {
        const QString key = QString::fromLatin1(entry.key);
        const std::optional<double> value = product.nutriment(key);
        // A missing nutrient gets no chip, while a small or zero one does: protein at 0.4 shows as
        // "0g".
        if (!value)
            continue;
        chips.append({key, QString::number(roundHalfAwayFromZero(*value)) + QString::fromLatin1(entry.unit), entry.label});
    }
    return chips;
}

AdditivesSummary summarizeAdditives(const QStringList& tags)
{
    AdditivesSummary summary;
    QList<std::pair<QString, AdditiveInfo>> known = getAdditives(tags);
    // A lower rank sorts first. Safe leaves the switch for the final return, which also gives a
    // result for a value outside the enum.
    const auto rank = [](AdditiveConcernLevel level) {
        switch (level) {
        case AdditiveConcernLevel::caution:
            return 0;
        case AdditiveConcernLevel::moderate:
            return 1;
        case AdditiveConcernLevel::safe:
            break;
        }
        return 2;
    };
    std::stable_sort(known.begin(), known.end(),
        [&](const auto& a, const auto& b) { return rank(a.second.concernLevel) < rank(b.second.concernLevel); });
    for (const auto& [tag, info] : known) {
        if (info.concernLevel == AdditiveConcernLevel::caution)
            ++summary.caution;
        else if (info.concernLevel == AdditiveConcernLevel::moderate)
            ++summary.moderate;
        summary.lines.append({info.name, info.description, info.concernLevel});
    }
    // Each tag the lookup does not know gets its own line, repeats included; it counts towards
    // found below but not towards caution or moderate.
    for (const QString& tag : tags) {
        if (lookupAdditive(tag))
            continue;
        QString name = tag;
        // This drops every "en:", not just a leading one, and is case-sensitive: an unknown
        // "en:e1999" is named "E1999".
        name.remove(QStringLiteral("en:"));
        summary.lines.append({name.toUpper(), QStringLiteral("Not in database"), std::nullopt});
    }
    summary.found = int(summary.lines.size());
    return summary;
}

QString sourceCredit(const ProductInfo& product)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QString credit = product.source == ProductSource::UpcItemDb ? QStringLiteral("Data from the UPC item database")
                                                                : QStringLiteral("Data from Open Food Facts (community-sourced)");
    // An invalid date has month 0, which would index before the start of kMonths, hence the
    // isValid test.
    if (product.lastModified && product.lastModified->isValid()) {
        // Local time can move the month: 23:30 UTC on 31 March reads as April two hours further
        // east.
        const QDate day = product.lastModified->toLocalTime().date();
        credit += QStringLiteral(" · updated ") + QString::fromLatin1(kMonths[day.month() - 1]) + u' ' +
            QString::number(day.year());
    }
    return credit;
}

bool looksIncomplete(const ProductInfo& product)
{
    // A record without a completeness value is not called incomplete, nor is one at exactly 0.5.
    return product.completeness && *product.completeness < 0.5;
}

bool offersFix(const ProductInfo& product)
{
    return product.source == ProductSource::OpenFoodFacts;
}

} // namespace quillmere::product_sheet
