#pragma once

#include "platform/preference_store.h"

#include <QString>

#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppDatabase;
struct DefaultRecipeData;

// What one seeding of the starter recipes did. `written` counts recipes written in full;
// `failed` those that could not be written (a recipe already present is neither), with the
// first error's text for the log and the exception itself for the screen to explain.
struct [[nodiscard]] StarterSeedResult {
    int written = 0;
    int failed = 0;
    QString error;
    std::exception_ptr failure;
    bool ok() const { return failed == 0; }
};

// The starter-recipe offer and the seeding of the thirteen starter recipes. The offer is the
// preference "default_recipes_offered": open while absent or false, closed for good once set.
// Plain functions over the context's store and database; UI thread.
class OnboardingService final {
public:
    static constexpr char kOfferedKey[] = "default_recipes_offered";
    static constexpr char kStarterCookbookId[] = "starter";

    // False while the key is absent (or unreadable), so the offer stays open.
    static bool hasOfferedDefaultRecipes(const PreferenceStore& preferences);
    // Both close the offer; one after the user started empty, one after a seeding.
    static PreferenceWriteResult declineDefaultRecipes(PreferenceStore& preferences);
    static PreferenceWriteResult completeOnboarding(PreferenceStore& preferences);

    // Writes every starter recipe that is not in the library yet (trashed ones count as there),
    // each with its ingredient and step rows in one transaction, then the links between them.
    // A recipe that fails leaves no row behind, so a later seeding writes it. Never throws.
    static QCoro::Task<StarterSeedResult> seedDefaultRecipes(AppDatabase& database);

    // The English labels of the starter table onto built-in ids. An unknown category gives
    // none; an unknown course is kept lower-cased.
    static std::optional<QString> mapCategory(const QString& label);
    static QString mapCourse(const QString& label);

    // The nutrition column of a starter recipe, keys in their fixed order.
    static QString nutritionJsonFor(const DefaultRecipeData& recipe);
};

} // namespace quillmere
