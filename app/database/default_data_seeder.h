#pragma once

namespace quillmere {

class SqliteConnection;

// The default rows every new or wiped database receives: the starter cookbook, the built-in
// tags (only into an empty tags table), six categories, 23 shopping categories and the default
// shopping list. A row whose key already exists is left as the user changed it. Runs on the
// database worker, inside the caller's transaction.
class DefaultDataSeeder {
public:
    static void seed(SqliteConnection& connection);
};

} // namespace quillmere
