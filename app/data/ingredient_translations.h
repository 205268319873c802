#pragma once

#include <QString>

namespace quillmere {

// The food table that nutrition is computed from is in English, while ingredients are written in
// twelve languages. Maps a common ingredient name in one of eleven languages ("de", "es", "fr",
// "it", "pt", "nl", "pl", "ru", "ja", "ko", "zh") to its English name through one fixed word list
// per language, so that the nutrition matcher can search for it. It recognises one known name in
// the text; it does not translate sentences.
//
// An exact name (lower-cased, trimmed) wins. Otherwise the longest known name found in the text
// wins: as a whole word in languages that space their words, also as the last part of a compound
// in German and Dutch ("Vollkornweizenmehl"), at a word's start in Korean (particles follow the
// noun) and anywhere in Japanese and Chinese. Nothing found, "en" or an unknown code: the input
// comes back unchanged. The word lists are built once on first use (thread-safe); pure, any
// thread.
QString translateIngredientToEnglish(const QString& name, const QString& languageCode);

} // namespace quillmere
