#pragma once

#include "providers/app_context.h"

#include <QList>
#include <QtGlobal>

#include <memory>

namespace quillmere::test {

class TempDir;

// An app context over a real preference file and database file in the folder, a clock that
// stands at nowMs, and secrets kept in memory. Its HTTP client reaches 127.0.0.1 on the given
// ports (where the test's loopback servers listen) and nothing else local. The library has been
// through its first run: the starter-recipe offer is answered, so the book introduction does not
// cover home (tests of the offer remove the key).
std::unique_ptr<AppContext> makeTestContext(const TempDir& dir, qint64 nowMs,
                                            const QList<quint16>& loopbackPorts = {});

class AccountHarness;

// The same over the harness's fake service: the API base URL and Google's authorize page on
// the fake, its port reachable, and the harness's plugins (the test browser, Sign in with
// Apple), so the app's own sign-in flows run against it.
std::unique_ptr<AppContext> makeTestContext(const TempDir& dir, qint64 nowMs, const AccountHarness& account);

} // namespace quillmere::test
