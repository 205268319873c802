/*
 * Keeps the meal types in one constant table and finds a stored word by walking its rows. infoFor
 * ignores letter case and ends at a shared fallback row, while label needs the exact word and
 * otherwise hands the text back, so "lunch" gets the 12:00 of Lunch but is shown as "lunch".
 */
#include "services/planner/meal_types.h"

namespace quillmere {

namespace {

const MealTypeInfo kFallback {QString(), nullptr, QTime(12, 0), QStringLiteral(u"\U0001F37D\uFE0F"), 0xFF8A6D3B};

} // namespace

const QList<MealTypeInfo>& MealTypes::known()
{
    using L = AppLocalizations;
    // Built on first use and kept until the program ends, so the references that known() and
    // infoFor() hand out stay valid.
    static const QList<MealTypeInfo> types = {
        {QStringLiteral("Breakfast"), &L::mealTypeBreakfast, QTime(8, 0), QStringLiteral(u"\U0001F305"), 0xFFC98A12},
        {QStringLiteral("Lunch"), &L::mealTypeLunch, QTime(12, 0), QStringLiteral(u"\u2600\uFE0F"), 0xFF12938C},
        {QStringLiteral("Dinner"), &L::mealTypeDinner, QTime(18, 0), QStringLiteral(u"\U0001F319"), 0xFFB8532C},
        {QStringLiteral("Appetizer"), &L::mealTypeAppetizer, QTime(17, 0), QStringLiteral(u"\U0001F957"), 0xFF4C8A3F},
        {QStringLiteral("Dessert"), &L::mealTypeDessert, QTime(19, 30), QStringLiteral(u"\U0001F370"), 0xFFB0477E},
        {QStringLiteral("Snack"), &L::mealTypeSnack, QTime(15, 0), QStringLiteral(u"\U0001F36A"), 0xFF2F6FB0},
    };
    return types;
}

const MealTypeInfo& MealTypes::infoFor(QStringView type)
{
    for (const MealTypeInfo& info : known()) {
        if (type.compare(info.word, Qt::CaseInsensitive) == 0)
            return info;
    }
    return kFallback;
}

QString MealTypes::label(const AppLocalizations& localizations, const QString& type)
{
    for (const MealTypeInfo& info : known()) {
        if (type == info.word)
            return (localizations.*info.label)();
    }
    return type;
}

} // namespace quillmere
