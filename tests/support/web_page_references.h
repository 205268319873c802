#pragma once

#include "models/imported_recipe.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>
#include <QStringList>

namespace quillmere::test {

// One page of the shared web-page fixtures with the reference record it should give.
struct FixtureWebPage {
    QString site; // "<folder>/<page name>"
    QByteArray bytes;
    nlohmann::json expected;
};

// Every page under the fixtures' web-pages folder that has its reference record, by name.
QList<FixtureWebPage> loadFixtureWebPages();

// Which fields agree with the reference after trimming and white-space folding.
struct ReferenceAgreement {
    bool title = false;
    bool ingredients = false;
    bool steps = false;

    bool all() const { return title && ingredients && steps; }
    // "t", "i" and "s" for the fields that agree.
    QString letters() const;
};

ReferenceAgreement compareWithReference(const ImportedRecipe& recipe, const nlohmann::json& expected);
// Prints the first line that differs in each field that does not agree.
void printReferenceDifferences(const ImportedRecipe& recipe, const nlohmann::json& expected);
// Prints the title and every ingredient and step line, heading lines marked with "#".
void printRecord(const ImportedRecipe& recipe);

} // namespace quillmere::test
