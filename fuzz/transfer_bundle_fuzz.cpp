// Fuzz target of a claim's answer: any bytes give a merge plan or a TransferError, never a
// crash, a hang or a sanitizer report. A plan never takes a path of the sending device and
// never holds a cover that is not a picture of at most 5 MiB.
#include "services/images/image_sniffer.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "services/transfer/transfer_claim_answer.h"
#include "services/transfer/transfer_error.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        const quillmere::TransferClaimAnswer answer = quillmere::TransferClaimAnswer::read(
            QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (const quillmere::CookbooksCompanion& cookbook : answer.plan.cookbooks) {
            if (cookbook.imagePath.isPresent())
                __builtin_trap();
        }
        for (const quillmere::TransferRecipePlan& recipe : answer.plan.recipes) {
            if (!recipe.recipe.imagePath.isPresent() || recipe.recipe.imagePath.value().has_value())
                __builtin_trap();
            if (!recipe.cover.isEmpty()
                && (recipe.cover.size() > quillmere::TransferBundleWriter::kMaxPictureBytes
                    || !quillmere::sniffImageMime(recipe.cover)))
                __builtin_trap();
            for (const quillmere::StepsCompanion& step : recipe.steps) {
                if (step.imagePath.isPresent())
                    __builtin_trap();
            }
        }
        for (const quillmere::MealPlansCompanion& meal : answer.plan.mealPlans) {
            if (!meal.date.isPresent() || !meal.date.value().isValid() || meal.date.value().time() != QTime(0, 0))
                __builtin_trap();
        }
    } catch (const quillmere::TransferError&) {
    }
    return 0;
}
