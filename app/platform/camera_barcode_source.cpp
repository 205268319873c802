/*
 * Drives a camera plugin over a method channel and reports its events as barcode detections.
 * Starting is asynchronous: the status goes to starting, and the plugin's reply moves it to
 * running or unavailable. A generation counter, raised by each start and stop, marks replies that
 * have been overtaken. Events are passed on only while running.
 */
#include "platform/camera_barcode_source.h"

#include "platform/plugin_registry.h"
#include "utils/diagnostics.h"

#include <QVariantList>
#include <QVariantMap>

#include <functional>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

// Built outside the coroutine: GCC 12 cannot keep QStringLiteral temporaries in a coroutine frame.
QVariantMap startArguments()
{
    return QVariantMap{{QStringLiteral("detectionSpeed"), QStringLiteral("normal")}};
}

// The callback holds a raw pointer to the source, so it may run only if the guarded pointer is
// still set once the reply arrives.
QCoro::Task<> startCamera(QPointer<CameraBarcodeSource> self, MethodChannel* channel,
    std::function<void(ChannelReply)> answered)
{
    const QString method = QStringLiteral("start");
    const ChannelReply reply = co_await channel->invoke(method, startArguments());
    if (self)
        answered(reply);
}

// Takes the method name by value and keeps nothing of the source, because the destructor also
// sends through it and the reply may come after the object has gone.
QCoro::Task<> sendAndForget(MethodChannel* channel, QString method)
{
    const ChannelReply reply = co_await channel->invoke(method);
    Q_UNUSED(reply)
}

} // namespace

CameraBarcodeSource::CameraBarcodeSource(const PluginRegistry* registry, QObject* parent)
    : BarcodeSource(parent)
    , m_channel(registry ? registry->channel(QStringLiteral("quillmere/barcode_scan")) : nullptr)
{
    if (m_channel) {
        m_channel->addEventListener(this, [this](const QVariant& event) {
            // Drops events that arrive before the start is confirmed or after a stop.
            if (status() == Status::running)
                emit detected(captureFromEvent(event));
        });
    }
}

CameraBarcodeSource::~CameraBarcodeSource()
{
    if (status() == Status::running)
        send(QStringLiteral("stop"));
}

void CameraBarcodeSource::start()
{
    if (!m_channel) {
        setStatus(Status::unavailable, noCameraText());
        return;
    }
    const quint64 generation = ++m_generation;
    // Set before the call goes out, so a reply that comes at once is not overwritten by starting.
    setStatus(Status::starting);
    startCamera(QPointer<CameraBarcodeSource>(this), m_channel, [this, generation](ChannelReply reply) {
        // If start takes generation 1 and stop raises it to 2 before the reply, the reply still
        // carries 1 and is ignored.
        if (generation != m_generation)
            return;
        if (reply.ok()) {
            setStatus(Status::running);
            return;
        }
        // Only a real error is logged; a plugin that is merely unavailable is an expected answer.
        if (reply.status == ChannelReply::Status::Error)
            logLine(u"Barcode", QStringLiteral("Camera failed to start: ") + reply.errorCode + u' ' + reply.errorMessage);
        setStatus(Status::unavailable, noCameraText());
    });
}

void CameraBarcodeSource::stop()
{
    ++m_generation;
    // The status must be read before it is set to idle below, or no stop would be sent. An
    // unavailable source keeps its status and reason.
    if (status() == Status::running || status() == Status::starting)
        send(QStringLiteral("stop"));
    if (status() != Status::unavailable)
        setStatus(Status::idle);
}

void CameraBarcodeSource::toggleTorch()
{
    if (status() == Status::running)
        send(QStringLiteral("toggleTorch"));
}

void CameraBarcodeSource::send(const QString& method)
{
    if (!m_channel)
        return;
    // The answer changes nothing here: a torch or a stop that fails leaves the screen as it is.
    sendAndForget(m_channel, method);
}

BarcodeCapture CameraBarcodeSource::captureFromEvent(const QVariant& event)
{
    BarcodeCapture capture;
    const QVariantList codes = event.toMap().value(QStringLiteral("barcodes")).toList();
    for (const QVariant& entry : codes) {
        const QVariantMap map = entry.toMap();
        BarcodeCode code;
        const QVariant raw = map.value(QStringLiteral("rawValue"));
        // Tests the exact type because toString would also convert other values, and bytes that
        // are no text must leave the raw value absent.
        if (raw.typeId() == QMetaType::QString)
            code.rawValue = raw.toString();
        code.format = map.value(QStringLiteral("format")).toString();
        capture.codes.append(std::move(code));
    }
    return capture;
}

} // namespace quillmere

#include "moc_camera_barcode_source.cpp"
