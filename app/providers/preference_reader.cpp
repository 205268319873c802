/*
 * Turns the store's typed reads into plain values and gathers the errors met on the way. The typed
 * getters pass through take(), which notes an error and hands on the optional value, so the ...Or
 * methods only add their fallback. Errors stay in the reader until someone asks for them, so a
 * loader reads its keys first and logs last.
 */
#include "providers/preference_reader.h"

#include <QDebug>

namespace quillmere {

// An absent key and a wrong-typed one both reach the caller as an empty optional; only m_errors
// tells them apart.
template <typename T>
std::optional<T> PreferenceReader::take(PreferenceRead<T> read)
{
    if (!read.ok())
        m_errors.append(read.error);
    return read.value;
}

std::optional<bool> PreferenceReader::optionalBool(const QString& key)
{
    return take(m_store.readBool(key));
}

bool PreferenceReader::boolOr(const QString& key, bool fallback)
{
    return optionalBool(key).value_or(fallback);
}

qint64 PreferenceReader::intOr(const QString& key, qint64 fallback)
{
    return take(m_store.readInt(key)).value_or(fallback);
}

double PreferenceReader::doubleOr(const QString& key, double fallback)
{
    return take(m_store.readDouble(key)).value_or(fallback);
}

std::optional<QString> PreferenceReader::optionalString(const QString& key)
{
    return take(m_store.readString(key));
}

QString PreferenceReader::stringOr(const QString& key, const QString& fallback)
{
    return optionalString(key).value_or(fallback);
}

std::optional<QStringList> PreferenceReader::optionalStringList(const QString& key)
{
    return take(m_store.readStringList(key));
}

std::optional<QColor> PreferenceReader::optionalColor(const QString& key)
{
    const auto argb = take(m_store.readInt(key));
    if (!argb)
        return std::nullopt;
    // The cast keeps the low 32 bits, so a colour saved as a negative number still reads: -1
    // becomes 0xFFFFFFFF, opaque white. fromRgba keeps the alpha byte, which the QColor(QRgb)
    // constructor would ignore.
    return QColor::fromRgba(static_cast<QRgb>(static_cast<quint32>(*argb)));
}

bool PreferenceReader::single(const PreferenceStore& store, const QString& key, bool fallback, const char* tag)
{
    PreferenceReader read(store);
    const bool value = read.boolOr(key, fallback);
    read.logErrors(tag);
    return value;
}

double PreferenceReader::single(const PreferenceStore& store, const QString& key, double fallback,
    const char* tag)
{
    PreferenceReader read(store);
    const double value = read.doubleOr(key, fallback);
    read.logErrors(tag);
    return value;
}

void PreferenceReader::logErrors(const char* tag) const
{
    for (const QString& error : m_errors)
        qDebug().noquote() << QStringLiteral("[%1] %2; its default is used").arg(QLatin1StringView(tag), error);
}

} // namespace quillmere
