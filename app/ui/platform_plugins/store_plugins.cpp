/*
 * Exposes two key-value stores over method channels, turning call arguments into store operations
 * and store results into replies. Preferences are answered at once, while the secure store is
 * awaited in a coroutine. In both, the key is checked before the method, so a call without one
 * answers "no_key" whatever it asked for. A missing entry is a success with a null value; errors
 * are kept for reads and writes that failed.
 */
#include "ui/platform_plugins/store_plugins.h"

#include "platform/preference_store.h"
#include "platform/secure_store.h"

#include <QVariantMap>

namespace quillmere {

namespace {

// Keeps three results apart: a failed read becomes "wrong_type", an absent value a null success,
// and a present value is wrapped as it is.
template <typename T>
ChannelReply replyOf(const PreferenceRead<T>& read)
{
    if (!read.ok())
        return ChannelReply::error(QStringLiteral("wrong_type"), read.error);
    return ChannelReply::success(read.value ? QVariant::fromValue(*read.value) : QVariant());
}

ChannelReply handlePreferences(PreferenceStore& store, const QString& method, const QVariant& arguments)
{
    const QVariantMap args = arguments.toMap();
    const QString key = args.value(QStringLiteral("key")).toString();
    if (key.isEmpty())
        return ChannelReply::error(QStringLiteral("no_key"));
    if (method == QLatin1String("containsKey"))
        return ChannelReply::success(store.contains(key));
    if (method == QLatin1String("get")) {
        const QString type = args.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("bool"))
            return replyOf(store.readBool(key));
        if (type == QLatin1String("int"))
            return replyOf(store.readInt(key));
        if (type == QLatin1String("double"))
            return replyOf(store.readDouble(key));
        if (type == QLatin1String("stringList"))
            return replyOf(store.readStringList(key));
        // Reached for "string", but also when the type is missing or unknown, so such a call is
        // read as a string.
        return replyOf(store.readString(key));
    }
    if (method == QLatin1String("remove") || method == QLatin1String("set")) {
        // Begins as a removal, which "remove" writes unchanged; "set" replaces it below or returns
        // before anything is written.
        PreferenceChange change = PreferenceChange::remove(key);
        if (method == QLatin1String("set")) {
            const QVariant value = args.value(QStringLiteral("value"));
            // Goes by the type the value arrived with and converts nothing across kinds: the text
            // "5" stays text. Both integer widths are stored as 64-bit, so 42 is the same entry
            // either way. A missing value has no type and ends in "unsupported_value", so "set"
            // cannot serve as a removal.
            switch (value.metaType().id()) {
            case QMetaType::Bool: change = PreferenceChange::set(key, value.toBool()); break;
            case QMetaType::Int:
            case QMetaType::LongLong: change = PreferenceChange::set(key, value.toLongLong()); break;
            case QMetaType::Double: change = PreferenceChange::set(key, value.toDouble()); break;
            case QMetaType::QString: change = PreferenceChange::set(key, value.toString()); break;
            case QMetaType::QStringList: change = PreferenceChange::set(key, value.toStringList()); break;
            default: return ChannelReply::error(QStringLiteral("unsupported_value"));
            }
        }
        const PreferenceWriteResult result = store.write(change);
        return result.ok ? ChannelReply::success(true) : ChannelReply::error(QStringLiteral("write_failed"), result.error);
    }
    return ChannelReply::notImplemented(method);
}

} // namespace

void PreferenceStorePlugin::registerWith(PluginRegistrar& registrar)
{
    // The handler reaches the store through this plugin, so both must outlive the handler's use.
    registrar.channel(QString::fromLatin1(kChannel)).setHandler([this](const QString& method, const QVariant& arguments) {
        return handlePreferences(m_store, method, arguments);
    });
}

void SecureStorePlugin::registerWith(PluginRegistrar& registrar)
{
    // Method and arguments are taken by value on purpose: the coroutine may be suspended in
    // co_await after the caller has returned, and references could dangle by then.
    registrar.channel(QString::fromLatin1(kChannel)).setAsyncHandler([this](QString method, QVariant arguments) -> QCoro::Task<ChannelReply> {
        const QVariantMap args = arguments.toMap();
        const QString key = args.value(QStringLiteral("key")).toString();
        if (key.isEmpty())
            co_return ChannelReply::error(QStringLiteral("no_key"));
        if (method == QLatin1String("read")) {
            const SecretReadResult read = co_await m_store.read(key);
            if (!read.ok)
                co_return ChannelReply::error(QStringLiteral("read_failed"), read.error);
            // Null here means that no secret is stored under the key; a store that could not be
            // read has already answered "read_failed".
            co_return ChannelReply::success(read.value ? QVariant(*read.value) : QVariant());
        }
        if (method == QLatin1String("write") || method == QLatin1String("delete")) {
            // Only the chosen operation is started and awaited. Both give the same result type, so
            // one reply serves write and delete, and a failed delete also answers "write_failed".
            const SecretWriteResult result = method == QLatin1String("write")
                ? co_await m_store.write(key, args.value(QStringLiteral("value")).toString())
                : co_await m_store.remove(key);
            co_return result.ok ? ChannelReply::success(true) : ChannelReply::error(QStringLiteral("write_failed"), result.error);
        }
        co_return ChannelReply::notImplemented(method);
    });
}

} // namespace quillmere
