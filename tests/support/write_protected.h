#pragma once

#include <QFileDevice>
#include <QString>

namespace quillmere::test {

// A file or folder without its write permissions while it lives; they come back at its end,
// so a temporary folder can still be removed. Root writes past the modes anyway: a test that
// means them for the app holds a RootFileOverrideOff as well.
class WriteProtected {
public:
    explicit WriteProtected(QString path);
    ~WriteProtected();
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;

private:
    QString m_path;
    QFileDevice::Permissions m_before;
};

} // namespace quillmere::test
