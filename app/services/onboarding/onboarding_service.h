#pragma once

namespace quillmere {

class PreferenceStore;

// Whether the starter recipes were offered already: the preference "default_recipes_offered",
// set once the user answered the offer. Plain functions over the context's store; UI thread.
class OnboardingService final {
public:
    static constexpr char kOfferedKey[] = "default_recipes_offered";

    // False while the key is absent (or unreadable), so the offer stays open.
    static bool hasOfferedDefaultRecipes(const PreferenceStore& preferences);
};

} // namespace quillmere
