#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// Lower-cases a text and folds the accented Latin letters to plain ones ("Crème Brûlée" ->
// "creme brulee", "Straße" -> "strasse"), so that matching and search ignore accents. Letters of
// other scripts pass through lower-cased only.
QString foldAccents(QStringView text);

} // namespace quillmere
