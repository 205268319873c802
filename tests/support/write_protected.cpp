/*
 * Takes the write bits off a path on construction and puts the remembered permissions back on
 * destruction.
 */
#include "support/write_protected.h"

#include <QFile>

#include <gtest/gtest.h>

namespace quillmere::test {

// m_path is declared before m_before, so it is set when the permissions are read.
WriteProtected::WriteProtected(QString path) : m_path(std::move(path)), m_before(QFile::permissions(m_path))
{
    constexpr QFileDevice::Permissions writes =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_TRUE(QFile::setPermissions(m_path, m_before & ~writes)) << m_path.toStdString();
}

WriteProtected::~WriteProtected()
{
    QFile::setPermissions(m_path, m_before);
}

} // namespace quillmere::test
