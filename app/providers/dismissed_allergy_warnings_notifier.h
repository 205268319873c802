#pragma once

#include "platform/preference_store.h"
#include "providers/dismissed_allergy_warnings_record.h"
#include "providers/observable.h"

namespace quillmere {

// The recipes whose allergy warning the user switched off, and for which allergens. Read from
// "dismissed_allergy_warnings" while the notifier is made, so no change can be overtaken by a late
// load. Every change publishes a new map and rewrites the whole list; a failed write is only
// logged and the published map stays. Owned by the application context for its whole life; UI
// thread.
class DismissedAllergyWarningsNotifier final {
public:
    explicit DismissedAllergyWarningsNotifier(PreferenceStore& store);
    DismissedAllergyWarningsNotifier(const DismissedAllergyWarningsNotifier&) = delete;
    DismissedAllergyWarningsNotifier& operator=(const DismissedAllergyWarningsNotifier&) = delete;

    const DismissedAllergyWarningsMap& value() const { return m_state.value(); }
    const ValueSource<DismissedAllergyWarningsMap>& state() const { return m_state; }

    // Whether the recipe's warning stays hidden: only when every allergen found in it was
    // dismissed for it. An allergen chosen or found after the dismissal shows the warning again.
    bool hidesWarning(const QString& recipeId, const QList<Allergen>& foundAllergens) const;

    // Appends the allergens the recipe does not hold yet, in the given order; a new id goes last.
    void dismissForRecipe(const QString& recipeId, const QList<Allergen>& allergens);
    void restoreForRecipe(const QString& recipeId);
    void restoreAll();

private:
    void publish(DismissedAllergyWarningsMap next);

    PreferenceStore& m_store;
    Observable<DismissedAllergyWarningsMap> m_state;
};

} // namespace quillmere
