#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>

#include "l10n/app_localizations.h"

namespace quillmere {

// One meal type of the planner: the English word stored in meal_plans.meal_type, its label,
// default time of day, emoji and default card colour.
struct MealTypeInfo {
    QString word;
    // None for a word outside the table, which shows as itself.
    QString (AppLocalizations::*label)() const = nullptr;
    QTime defaultTime;
    QString emoji;
    quint32 cardColor = 0; // ARGB
};

// The one table of meal types the whole app uses (the planner, the home screen's meal rows,
// the add-to-meal-plan sheet). Labels match the stored word exactly; times, emoji and colours
// match it in any letter case, and any other text gets 12:00, the plate emoji and a brown.
// Constant data, any thread.
class MealTypes {
public:
    // Breakfast, Lunch, Dinner, Appetizer, Dessert, Snack: the order the planner's pickers list.
    static const QList<MealTypeInfo>& known();
    static const MealTypeInfo& infoFor(QStringView type);

    static QString label(const AppLocalizations& localizations, const QString& type);
    static QTime defaultTime(QStringView type) { return infoFor(type).defaultTime; }
    static QString emoji(QStringView type) { return infoFor(type).emoji; }
    static quint32 cardColor(QStringView type) { return infoFor(type).cardColor; }
};

} // namespace quillmere
