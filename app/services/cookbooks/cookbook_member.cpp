#include "services/cookbooks/cookbook_member.h"

namespace quillmere {

QString CookbookMember::initial() const
{
    const QString trimmed = name.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    // A surrogate pair is one character to the reader.
    const qsizetype length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

QString CookbookMember::key() const
{
    return name.value_or(QString()) + QLatin1Char('|') + avatarUrl.value_or(QString());
}

} // namespace quillmere
