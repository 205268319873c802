#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// A UTF-16 unit of a surrogate pair standing without its other half: no character, and no
// UTF-8 encodes it. Each place that turns text into UTF-8 (the library file, the sync wire)
// writes U+FFFD for it, so a text reads back the same wherever it went. Any thread.
bool hasLoneSurrogate(QStringView text);
// The text with each lone surrogate replaced by U+FFFD; pairs stay.
QString withLoneSurrogatesReplaced(QStringView text);

} // namespace quillmere
