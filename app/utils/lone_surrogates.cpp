#include "utils/lone_surrogates.h"

namespace quillmere {

namespace {

// The length of a whole pair at i, 1 for any other unit, 0 for a lone surrogate.
int unitsAt(QStringView text, qsizetype i)
{
    const QChar c = text.at(i);
    if (!c.isSurrogate())
        return 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 0;
}

} // namespace

bool hasLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        // Most text holds no surrogate at all: one test per unit.
        if (!text.at(i).isSurrogate()) {
            ++i;
            continue;
        }
        const int units = unitsAt(text, i);
        if (units == 0)
            return true;
        i += units;
    }
    return false;
}

QString withLoneSurrogatesReplaced(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const int units = unitsAt(text, i);
        if (units == 0) {
            out += QChar(QChar::ReplacementCharacter);
            ++i;
            continue;
        }
        out += text.mid(i, units);
        i += units;
    }
    return out;
}

} // namespace quillmere
