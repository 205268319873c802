#pragma once

#include "models/imported_recipe.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// Reads one Cooklang recipe (".cook"): paragraphs of steps with ingredients ("@name{2%cups}"),
// cookware ("#pan{}") and timers ("~{5%minutes}") marked inline, metadata in a leading YAML
// front matter or on ">> key: value" lines, and "--" and "[- -]" comments. The steps keep the
// marked words as plain text and a timer's duration only; cookware makes no list of its own.
// A marked name never runs across another mark. Plain functions; never fail on content.
class CooklangImporter {
public:
    static ImportedRecipe import(QStringView text, const QString& fileName);

    // Appends the line's ingredients not met before (by lower-case name) to `lines`.
    static void extractIngredients(QStringView line, QStringList& lines, QSet<QString>& seen);
    // The step text: marks replaced by their names, timers by their durations.
    static QString stripMarkup(QStringView line);
    // "1 hour 30 minutes", "1.5 hours", "45 mins" or a whole number of minutes.
    static std::optional<int> parseTime(const std::optional<QString>& text);
    // "banana-bread_easy.cook" → "Banana Bread Easy".
    static QString titleFromFilename(QStringView fileName);
};

} // namespace quillmere
