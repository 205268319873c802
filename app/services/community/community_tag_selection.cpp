/*
 * Cleans typed tags and keeps a publisher's selection, which changes through the owner's list, a
 * toggle or a custom entry.
 */
#include "services/community/community_tag_selection.h"

#include <QList>

namespace quillmere {

QString sanitizeCommunityTag(const QString& typed)
{
    const QString lowered = typed.trimmed().toLower();
    QString tag;
    tag.reserve(lowered.size());
    // toUcs4 pairs surrogates, so a character outside the BMP becomes one hyphen, not two.
    const QList<uint> characters = lowered.toUcs4();
    for (const uint c : characters) {
        // Only ASCII letters count, so "crème" becomes "cr-me".
        const bool kept = (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'-';
        tag.append(kept ? QChar(char16_t(c)) : QChar(u'-'));
    }
    return tag;
}

CommunityTagSelection::CommunityTagSelection(QStringList tags, quint64 generation)
    : m_tags(std::move(tags))
    , m_generation(generation)
{
}

bool CommunityTagSelection::follow(const QStringList& tags, quint64 generation)
{
    // Generations are compared for equality only, so a lower number also replaces the selection.
    if (generation == m_generation)
        return false;
    m_tags = tags;
    m_generation = generation;
    return true;
}

bool CommunityTagSelection::toggle(const QString& tag)
{
    // Removal comes before the limit check, so a chosen tag can still be dropped at five.
    if (m_tags.removeOne(tag))
        return true;
    if (atLimit())
        return false;
    m_tags.append(tag);
    return true;
}

CommunityTagSelection::CustomOutcome CommunityTagSelection::addCustom(const QString& typed)
{
    // The limit is tested first: at five, even blank or duplicate text reports AtLimit.
    if (atLimit())
        return CustomOutcome::AtLimit;
    const QString tag = sanitizeCommunityTag(typed);
    if (tag.isEmpty())
        return CustomOutcome::Empty;
    // Duplicates are sought after sanitising, so " Vegan " is recognised as the chosen "vegan".
    if (m_tags.contains(tag))
        return CustomOutcome::AlreadySelected;
    m_tags.append(tag);
    return CustomOutcome::Added;
}

QString CommunityTagSelection::counterText() const
{
    return QStringLiteral("%1/%2 tags selected").arg(m_tags.size()).arg(kLimit);
}

} // namespace quillmere
