/*
 * Keeps up to two painted pictures per recipe id, all made under one look. A caller runs useLook
 * before find, because find compares only faces and would otherwise return pixels of an older
 * look. When find gives null, the card is painted and handed to keep.
 */
#include "ui/widgets/recipe_cards/card_picture_cache.h"

#include "l10n/app_localizations.h"

#include <QPainter>

#include <utility>

namespace quillmere {

bool CardPictureCache::sameLook(const RecipeCardLook& look, const QPainter& painter) const
{
    if (!m_look)
        return false;
    const RecipeCardLook& kept = *m_look;
    const PlaceholderArt& art = look.placeholder;
    // Pixmaps are compared by cache key, which tells whether they share the same contents without
    // reading pixels.
    const PlaceholderArt& keptArt = kept.placeholder;
    // Outside every localisation scope each look gets a catalogue of its own: the same language
    // reads the same.
    const bool sameCatalogue = kept.l10n == look.l10n
        || (kept.l10n && look.l10n && kept.l10n->catalogueLocale() == look.l10n->catalogueLocale());
    // The tones follow from the colours; the shadow shows only under a lifted card.
    return kept.colors == look.colors && sameCatalogue && kept.titleFont == look.titleFont
        && kept.metaFont == look.metaFont && kept.pixelRatio == look.pixelRatio && m_painterFont == painter.font()
        && m_direction == painter.layoutDirection()
        && keptArt.kind == art.kind && keptArt.picture.cacheKey() == art.picture.cacheKey()
        && keptArt.gradient == art.gradient && keptArt.iconAsset == art.iconAsset;
}

void CardPictureCache::useLook(const RecipeCardLook& look, const QPainter& painter)
{
    if (sameLook(look, painter))
        return;
    m_kept.clear();
    m_look = look;
    m_painterFont = painter.font();
    m_direction = painter.layoutDirection();
}

// The pointer leads into the cache itself, so use it before the next call to keep, keepOnly or
// useLook, which may move or drop the picture.
const QPixmap* CardPictureCache::find(const QString& id, const Face& face) const
{
    const auto found = m_kept.constFind(id);
    if (found == m_kept.cend())
        return nullptr;
    if (found->last.face == face)
        return &found->last.pixels;
    if (found->before && found->before->face == face)
        return &found->before->pixels;
    return nullptr;
}

void CardPictureCache::keep(const QString& id, Face face, QPixmap picture)
{
    Picture made{std::move(face), std::move(picture)};
    const auto found = m_kept.find(id);
    if (found == m_kept.end()) {
        m_kept.insert(id, Kept{std::move(made), std::nullopt});
        return;
    }
    // After A and B, keeping C leaves C as last and B as before, and A goes. Faces are not
    // compared here, so keeping one already held would fill a place twice.
    found->before = std::exchange(found->last, std::move(made));
}

void CardPictureCache::keepOnly(const QSet<QString>& ids)
{
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (ids.contains(it.key()))
            ++it;
        else
            it = m_kept.erase(it);
    }
}

} // namespace quillmere
