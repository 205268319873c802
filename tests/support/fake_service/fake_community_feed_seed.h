#pragma once

#include "support/fake_service/fake_community_store.h"

#include <functional>

namespace quillmere::test {

// A community as large as a busy one: `publications` publications, every fifth a single recipe,
// holding `recipes` recipes between them (dealt out in turn), each with a creation time one
// minute apart (the newest first), tags from a small set and, with `picture`, a picture of its
// own (served by the fake) for every recipe and cover. Owner "u2".
struct CommunityFeedSeed {
    int recipes = 1000;
    int publications = 300;
    qint64 newestMs = 1'765'800'000'000;
    // The bytes of picture `index` (recipes from 0, covers from 100,000); unset, no pictures.
    std::function<QByteArray(int index)> picture;
};

void seedCommunityFeed(FakeCommunityStore& store, const CommunityFeedSeed& seed);

} // namespace quillmere::test
