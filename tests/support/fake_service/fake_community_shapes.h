#pragma once

#include "support/fake_service/fake_community_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace quillmere::test {

// Publications whose recipes link to each other in the shapes a recipe list must survive: a
// chain, a cycle, a self-link, a diamond, an index out of range and one recipe used by two
// others; and a cookbook with pictures (some of which fail) for downloads. Free functions over
// the store; any thread.
namespace fake_community_shapes {

// One recipe as the service serves it inside a publication: `ingredients` names, "Step n"
// steps, and links given as (ingredient index, linked recipe index).
QJsonObject recipe(const QString& id, const QString& title, const QStringList& ingredients = {},
    const QList<QPair<int, int>>& links = {}, int steps = 1);

// A publication of those recipes, owned by `ownerId`, with `extra` members set on it.
FakePublication publication(const QString& id, const QString& ownerId, const QString& title, const QJsonArray& recipes);

// Adds the link shapes as "shape_chain" (A→B→C), "shape_cycle" (A↔B), "shape_self" (A→A, B),
// "shape_diamond" (A→B, A→C, B→D, C→D), "shape_range" (A→7, B) and "shape_two_parents" (A→C,
// B→C), all owned by `ownerId`.
void addLinkShapes(FakeCommunityStore& store, const QString& ownerId);

// "pictured": recipes 0→2→4 and 1→3 of five (with covers and step pictures; recipe 3's cover
// and its step picture answer 404), 1→3 naming an ingredient beyond the list, a "vegan" tag
// on recipe 0, 3 photos in the publication. Gives the picture paths that are served.
QStringList addPicturedCookbook(FakeCommunityStore& store, const QString& ownerId, const QByteArray& jpeg);

} // namespace fake_community_shapes

} // namespace quillmere::test
