#include "services/onboarding/onboarding_service.h"

#include "platform/preference_store.h"

namespace quillmere {

bool OnboardingService::hasOfferedDefaultRecipes(const PreferenceStore& preferences)
{
    const PreferenceRead<bool> read = preferences.readBool(QString::fromLatin1(kOfferedKey));
    return read.ok() && read.value.value_or(false);
}

} // namespace quillmere
