#pragma once

#include <QString>
#include <QStringList>

namespace quillmere::test {

class FakeServiceServer;

// Sample community content for running the app by hand against the fake: a cookbook
// publication of three recipes (the first with a cover, step pictures, headings and notes) and
// a single-recipe publication, with their pictures read from `picturesFolder` when it holds
// them (PNG files named as the built-in recipes). Gives the lines that tell what was seeded.
QStringList seedCommunityRecipes(FakeServiceServer& server, const QString& picturesFolder);

} // namespace quillmere::test
