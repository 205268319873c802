/*
 * Reads a fixture under formats/; ADD_FAILURE marks the test failed but lets it run on, here with
 * empty bytes.
 */
#include "support/format_fixtures.h"

#include "support/data_paths.h"

#include <gtest/gtest.h>

#include <QFile>

namespace quillmere::test {

QByteArray formatFixture(const QString& relativePath)
{
    QFile file(fixturesDir() + QStringLiteral("/formats/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "missing fixture formats/" << relativePath.toStdString();
        return {};
    }
    return file.readAll();
}

} // namespace quillmere::test
