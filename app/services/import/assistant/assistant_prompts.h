#pragma once

#include <QStringView>

namespace quillmere {

// The two fixed English texts the user carries to an outside chat assistant through the
// clipboard; the app never calls an assistant itself. The course and category names in them
// are the built-in display names, so whatever the assistant picks maps back to a built-in id.

// Asks for one recipe, a list, linked sets or a mixture in the assistant recipe JSON format.
// Ends with a line break.
extern const QStringView assistantImportPrompt;

// Asks for the same recipe back, tidied; buildEnhanceBlob puts the recipe after it. Ends
// without a line break.
extern const QStringView assistantEnhancePrompt;

} // namespace quillmere
