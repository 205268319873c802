/*
 * Reads preference files back through copies, builds a path that cannot be written, and prints
 * variants for failure messages. QSettings objects on the same path share their state within a
 * process, so each read goes through a path not used before.
 */
#include "support/preference_file.h"

#include <QAtomicInteger>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

void PrintTo(const QVariant& value, std::ostream* os)
{
    if (!value.isValid()) {
        *os << "(absent)";
        return;
    }
    const QString text = value.typeId() == QMetaType::QStringList
        ? "[" + value.toStringList().join(" | ") + "]"
        : value.toString();
    *os << value.typeName() << " " << text.toStdString();
}

namespace quillmere::test {

QString copyAsNextLaunch(const QString& preferenceFile)
{
    static QAtomicInteger<int> counter;
    const QString copy = preferenceFile + QStringLiteral(".launch-%1").arg(counter.fetchAndAddRelaxed(1));
    QFile::remove(copy);
    QFile::copy(preferenceFile, copy);
    return copy;
}

QVariant storedOnDisk(const QString& preferenceFile, const QString& key)
{
    const QString copy = copyAsNextLaunch(preferenceFile);
    QVariant value;
    {
        // The inner block ends the reader before its file is removed below.
        QSettings settings(copy, QSettings::IniFormat);
        if (settings.contains(key))
            value = settings.value(key);
        // A key that is present but reads as invalid becomes an empty list, which keeps the
        // invalid result for absent keys.
        if (settings.contains(key) && !value.isValid())
            value = QStringList{};
    }
    QFile::remove(copy);
    return value;
}

QString unwritablePreferencePath(const QString& folder)
{
    const QString blocker = folder + QStringLiteral("/blocker");
    QFile file(blocker);
    file.open(QIODevice::WriteOnly);
    file.write("not a folder");
    return blocker + QStringLiteral("/preferences.ini");
}

QString blockerOf(const QString& unwritablePath)
{
    return QFileInfo(unwritablePath).absolutePath();
}

} // namespace quillmere::test
