#pragma once

#include "platform/preference_store.h"
#include "services/sync/pull_page_applier.h"
#include "services/sync/sync_service.h"
#include "support/account_harness.h"
#include "support/test_database.h"

#include <QList>

#include <gtest/gtest.h>

namespace quillmere::test {

// A library on a real database file, the sync service over it, u1 signed in on the fake server
// and the applier that writes pages pulled from it. The fake's clock reads as the test's manual
// clock; each page is applied with the local clock set to the page's "serverTime", so the
// stamps keep their seconds.
class PullPageTest : public ::testing::Test {
protected:
    // 2024-03-01T12:00:00Z, the manual clock's start.
    static constexpr qint64 kStartMs = 1'709'294'400'000;

    void SetUp() override;

    QString picturesDir() const { return m_db.dir().filePath(QStringLiteral("pictures")); }
    // A file of `bytes` bytes in the pictures folder (or at `path` when absolute).
    QString writeFile(const QString& name, int bytes = 4) const;

    void put(const QString& table, const Json& row, const QString& userId = QStringLiteral("u1"));
    // Every page of u1's changes, the first without a token, then by each page's token.
    QList<Json> fetchPages();
    // Applies each page; the first failure ends it.
    PullApplyResult applyPages(const QList<Json>& pages, const PullApplyOptions& options = {});
    PullApplyResult pull(const PullApplyOptions& options = {}) { return applyPages(fetchPages(), options); }
    PullApplyResult applyPage(const Json& page, const PullApplyOptions& options = {});

    RawSqlite raw() const { return m_db.raw(); }
    QVariant value(const QString& sql) { return raw().scalar(sql); }

    TestDatabase m_db;
    PreferenceStore m_preferences{m_db.dir().filePath(QStringLiteral("preferences.ini"))};
    AccountHarness m_account;
    SyncService m_sync{m_preferences, *m_account.auth, m_db.clock()};
    PullPageApplier m_applier{m_db.db(), m_sync.remoteWriteMute(), m_db.clock(), {picturesDir()}};
    qint64 m_syncStartMicros = kStartMs * 1000;
};

// A recipe row as the push side writes it, with `extra` keys added or replaced.
Json pulledRecipe(const char* id, const Json& extra = Json::object());

} // namespace quillmere::test
