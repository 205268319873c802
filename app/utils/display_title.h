#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace quillmere {

// A recipe title as lists and cards show it, with an optional trailing parenthesised note split
// off ("Lasagna" + "Vegetarian"). A plain value.
struct DisplayTitle {
    QString title;
    // Sentence-cased; never an empty text.
    std::optional<QString> qualifier;

    bool operator==(const DisplayTitle&) const = default;
};

// Drops a leading "[Tag]", unwraps a title wrapped whole in parentheses, optionally splits off a
// final "(note)" as the qualifier, and writes dashes as plain hyphens.
DisplayTitle normalizeTitle(QStringView title, bool extractQualifier = false);

} // namespace quillmere
