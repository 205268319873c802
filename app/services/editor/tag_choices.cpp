/*
 * Holds the rules behind picking and creating tags, and the chosen ids in their order. A search
 * text goes through searchQuery first; filter and offersCreate lower-case only the tag names, so a
 * query with capitals would match nothing. TagSelection keeps ids without duplicates, while
 * chosenChips turns them into tags in list order.
 */
#include "services/editor/tag_choices.h"

#include <algorithm>

#include "utils/id_stamps.h"
#include "utils/js_string.h"

namespace quillmere {

const QList<TagSwatch>& TagChoices::swatches()
{
    // Built once, on the first call. defaultSwatch is an index into this list (5 is blue), so
    // adding or moving an entry before it changes the default.
    static const QList<TagSwatch> swatches = {{"red", 0xFFF44336}, {"pink", 0xFFE91E63}, {"purple", 0xFF9C27B0},
        {"deep purple", 0xFF673AB7}, {"indigo", 0xFF3F51B5}, {"blue", 0xFF2196F3}, {"cyan", 0xFF00BCD4},
        {"teal", 0xFF009688}, {"green", 0xFF4CAF50}, {"lime", 0xFFCDDC39}, {"amber", 0xFFFFC107},
        {"orange", 0xFFFF9800}, {"brown", 0xFF795548}, {"blue grey", 0xFF607D8B}};
    return swatches;
}

const QStringList& TagChoices::icons()
{
    static const QStringList icons = {QStringLiteral(u"\U0001F37D\uFE0F"), QStringLiteral(u"\U0001F957"),
        QStringLiteral(u"\U0001F370"), QStringLiteral(u"\U0001F525"), QStringLiteral(u"\u26A1"),
        QStringLiteral(u"\U0001F4AA"), QStringLiteral(u"\U0001F331"), QStringLiteral(u"\U0001F95B"),
        QStringLiteral(u"\U0001F33E"), QStringLiteral(u"\U0001F95C"), QStringLiteral(u"\U0001F476"),
        QStringLiteral(u"\U0001F389"), QStringLiteral(u"\u2764\uFE0F"), QStringLiteral(u"\u23F1\uFE0F"),
        QStringLiteral(u"\U0001F4B0"), QStringLiteral(u"\U0001F336\uFE0F"), QStringLiteral(u"\U0001F372"),
        QStringLiteral(u"\U0001F951")};
    return icons;
}

QList<Tag> TagChoices::filter(const QList<Tag>& tags, const QString& query)
{
    if (query.isEmpty())
        return tags;
    QList<Tag> found;
    for (const Tag& tag : tags) {
        if (tag.name.toLower().contains(query))
            found.append(tag);
    }
    return found;
}

bool TagChoices::offersCreate(const QList<Tag>& tags, const QString& query)
{
    if (query.isEmpty())
        return false;
    // Only an equal name hides the create row: with a tag "Vegan", the query "veg" lists that tag
    // and still offers to create one.
    return std::none_of(tags.cbegin(), tags.cend(), [&](const Tag& tag) { return tag.name.toLower() == query; });
}

QString TagChoices::colorText(const QColor& color)
{
    // The padding keeps leading zeros: teal, 0xFF009688, would otherwise give four digits, which
    // readTagColor does not accept. It becomes "#009688".
    return u'#' + QStringLiteral("%1").arg(color.rgba() & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<TagsCompanion> TagChoices::newTagRow(QStringView name, const QString& colorText,
    const std::optional<QString>& icon, IdStamps& ids)
{
    const QString trimmed = jsTrim(name);
    if (trimmed.isEmpty())
        return std::nullopt;
    TagsCompanion row = TagsCompanion::insert(ids.nextId(QStringLiteral("tag_")), trimmed);
    row.color = std::optional<QString>(colorText);
    row.icon = icon;
    return row;
}

QList<Tag> TagChoices::chosenChips(const QList<Tag>& tags, const QStringList& chosenIds)
{
    QList<Tag> chips;
    // Walking the tags and not the ids is what gives the list's order and passes over ids without
    // a tag.
    for (const Tag& tag : tags) {
        if (chosenIds.contains(tag.id))
            chips.append(tag);
    }
    return chips;
}

TagSelection::TagSelection(const QStringList& initial)
{
    for (const QString& id : initial)
        choose(id);
}

void TagSelection::choose(const QString& id)
{
    // An id already chosen keeps its place, and duplicates in the initial list collapse to the
    // first.
    if (!m_ids.contains(id))
        m_ids.append(id);
}

void TagSelection::remove(const QString& id)
{
    m_ids.removeAll(id);
}

} // namespace quillmere
