/*
 * Checks that the provider mirrors the collab service's revision, signals once when a list is
 * marked, and lets go of the service when it is destroyed.
 */
#include "providers/collab_revision_provider.h"

#include "services/collab/collab_service.h"
#include "support/temp_dir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace quillmere {

TEST(CollabRevisionProvider, FollowsTheRevisionUntilDisposed)
{
    test::TempDir dir;
    PreferenceStore preferences(dir.filePath(QStringLiteral("preferences.ini")));
    CollabService collab(preferences);
    collab.load();

    auto provider = std::make_unique<CollabRevisionProvider>(collab);
    EXPECT_EQ(provider->value(), collab.revision());
    QSignalSpy rebuilds(provider.get(), &ChangeNotifier::changed);
    ASSERT_TRUE(collab.markCollab(QStringLiteral("list_1"), QStringLiteral("full")).ok);
    EXPECT_EQ(rebuilds.size(), 1);
    EXPECT_EQ(provider->value(), collab.revision());

    provider.reset();
    // The service outlives the provider, so this change would reach a destroyed object if the
    // provider were still connected.
    ASSERT_TRUE(collab.markCollab(QStringLiteral("list_2"), QStringLiteral("read")).ok);
}

} // namespace quillmere
