#include "platform/preference_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cmath>

namespace quillmere {
namespace {

QString typeError(const QString& key, const char* wanted, const QVariant& stored)
{
    return QStringLiteral("Preference \"%1\" does not hold a %2 (stored %3)")
        .arg(key, QLatin1StringView(wanted), QLatin1StringView(stored.typeName()));
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

QString settingsError(QSettings::Status status)
{
    switch (status) {
    case QSettings::AccessError:
        return QStringLiteral("access denied or disk full");
    case QSettings::FormatError:
        return QStringLiteral("not a readable preference file");
    case QSettings::NoError:
        break;
    }
    return {};
}

// What keeps the file at the path from being read and written back whole, or an empty text.
// QSettings shrugs off lines it cannot parse (and bytes that are no UTF-8) and then rewrites the
// file from what it understood, so the file is checked here line by line before it is trusted.
QString unusableFileReason(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    if (!info.isFile())
        return QStringLiteral("a folder or other non-file is in its place");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be opened for reading");
    if (!info.isWritable())
        return QStringLiteral("it is read-only");
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return QStringLiteral("not a readable preference file (binary bytes)");
    // Stateless: a sequence cut off at the end of the file counts as broken, not as pending.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QStringLiteral("not a readable preference file (not UTF-8 text)");
    int lineNumber = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        ++lineNumber;
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        const bool sectionOk = !trimmed.startsWith(u'[') || trimmed.endsWith(u']');
        const bool entryOk = trimmed.startsWith(u'[') || trimmed.indexOf(u'=') > 0;
        if (!sectionOk || !entryOk)
            return QStringLiteral("not a readable preference file (line %1)").arg(lineNumber);
    }
    return {};
}

// Moves the file (or whatever is in its place) aside under a name of its own; the copy name.
QString keepAside(const QString& path)
{
    const QString aside = path + QStringLiteral(".unreadable-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    if (QFile::rename(path, aside) || QDir().rename(path, aside))
        return aside;
    // A file that cannot be moved may still be copied; then it is replaced by a fresh one.
    if (QFileInfo(path).isFile() && QFile::copy(path, aside) && QFile::remove(path))
        return aside;
    return {};
}

} // namespace

PreferenceChange PreferenceChange::set(const QString& key, bool value)
{
    return {key, QVariant(value)};
}

PreferenceChange PreferenceChange::set(const QString& key, qint64 value)
{
    return {key, QVariant(value)};
}

PreferenceChange PreferenceChange::set(const QString& key, double value)
{
    return {key, QVariant(value)};
}

PreferenceChange PreferenceChange::set(const QString& key, const QString& value)
{
    return {key, QVariant(value)};
}

PreferenceChange PreferenceChange::set(const QString& key, const QStringList& value)
{
    return {key, QVariant(value)};
}

PreferenceChange PreferenceChange::remove(const QString& key)
{
    return {key, QVariant()};
}

PreferenceStore::PreferenceStore(const QString& filePath) : m_filePath(filePath)
{
    m_openError = unusableFileReason(m_filePath);
    open();
    if (m_openError.isEmpty())
        m_openError = settingsError(m_settings->status());
    if (m_openError.isEmpty())
        return;

    // A failed read sticks to the QSettings object and would hide every later write error, and
    // QSettings would rewrite the file from what it parsed anyway. So move the file as it was
    // aside and start a clean file holding the keys that did parse.
    QList<PreferenceChange> parsed;
    for (const QString& key : m_settings->allKeys())
        parsed.append(PreferenceChange(key, m_settings->value(key)));
    m_settings.reset();
    const QString aside = keepAside(m_filePath);
    qDebug().noquote() << "[Preferences] Could not use" << m_filePath << "(" + m_openError + ");"
                       << (aside.isEmpty() ? QStringLiteral("it could not be moved aside") : "kept it as " + aside);
    open();
    if (!aside.isEmpty()) {
        const PreferenceWriteResult restored = apply(parsed);
        if (!restored.ok)
            qDebug().noquote() << "[Preferences] Could not write the values read back:" << restored.error;
    }
}

PreferenceStore::~PreferenceStore() = default;

QString PreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
        + QStringLiteral("/preferences.ini");
}

void PreferenceStore::open()
{
    m_settings.reset();
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    m_settings = std::make_unique<QSettings>(m_filePath, QSettings::IniFormat);
    m_settings->setFallbacksEnabled(false);
}

bool PreferenceStore::contains(const QString& key) const
{
    return m_settings->contains(key);
}

PreferenceRead<bool> PreferenceStore::readBool(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant v = m_settings->value(key);
    if (v.typeId() == QMetaType::Bool)
        return {v.toBool(), {}};
    if (isText(v) && (v.toString() == u"true" || v.toString() == u"false"))
        return {v.toString() == u"true", {}};
    return {std::nullopt, typeError(key, "bool", v)};
}

PreferenceRead<qint64> PreferenceStore::readInt(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant v = m_settings->value(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return {v.toLongLong(), {}};
    case QMetaType::QString: {
        bool ok = false;
        const qint64 n = v.toString().toLongLong(&ok, 10);
        if (ok)
            return {n, {}};
        break;
    }
    default:
        break;
    }
    return {std::nullopt, typeError(key, "whole number", v)};
}

PreferenceRead<double> PreferenceStore::readDouble(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant v = m_settings->value(key);
    bool ok = false;
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong:
        d = v.toDouble(&ok);
        break;
    case QMetaType::QString:
        d = v.toString().toDouble(&ok);
        break;
    default:
        break;
    }
    // NaN or infinity would slip through every later clamp.
    if (ok && std::isfinite(d))
        return {d, {}};
    return {std::nullopt, typeError(key, "real number", v)};
}

PreferenceRead<QString> PreferenceStore::readString(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant v = m_settings->value(key);
    if (isText(v))
        return {v.toString(), {}};
    return {std::nullopt, typeError(key, "text", v)};
}

PreferenceRead<QStringList> PreferenceStore::readStringList(const QString& key) const
{
    if (!contains(key))
        return {};
    const QVariant v = m_settings->value(key);
    // INI writes a list of one as a bare text and the empty list as an invalid value.
    if (v.typeId() == QMetaType::QStringList)
        return {v.toStringList(), {}};
    if (isText(v))
        return {QStringList{v.toString()}, {}};
    if (!v.isValid())
        return {QStringList{}, {}};
    return {std::nullopt, typeError(key, "list of texts", v)};
}

PreferenceWriteResult PreferenceStore::apply(const QList<PreferenceChange>& changes)
{
    struct Previous {
        QString key;
        std::optional<QVariant> value;
    };
    QList<Previous> previous;
    for (const auto& change : changes) {
        previous.append({change.key(), contains(change.key())
                                           ? std::optional<QVariant>(m_settings->value(change.key()))
                                           : std::nullopt});
        if (change.value().isValid())
            m_settings->setValue(change.key(), change.value());
        else
            m_settings->remove(change.key());
    }
    m_settings->sync();
    if (m_settings->status() == QSettings::NoError)
        return {};

    const QString error = QStringLiteral("Could not save preferences to %1: %2")
                              .arg(m_filePath, settingsError(m_settings->status()));
    // Undo in reverse so a key changed twice gets its first value back, then start a fresh
    // QSettings: its status would otherwise stay failed for every later write.
    for (auto it = previous.crbegin(); it != previous.crend(); ++it) {
        if (it->value)
            m_settings->setValue(it->key, *it->value);
        else
            m_settings->remove(it->key);
    }
    open();
    return {false, error};
}

} // namespace quillmere
