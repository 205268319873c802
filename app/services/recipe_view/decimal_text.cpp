#include "services/recipe_view/decimal_text.h"

#include "utils/js_number.h"

namespace quillmere {

QString fixedWithoutTrailingZeros(double value, int digits)
{
    QString text = jsToFixed(value, digits);
    // toFixed falls back to exponent form at 1e21; only a plain fraction is trimmed.
    if (text.contains(u'.') && !text.contains(u'e')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace quillmere
