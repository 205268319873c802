#pragma once

#include "platform/barcode_source.h"

#include <QPointer>

namespace quillmere {

class MethodChannel;
class PluginRegistry;

// The live camera over the "quillmere/barcode_scan" channel. This desktop's plugin answers
// "unavailable", as does a registry without it, so the source turns `unavailable` with
// noCameraText() and never detects; where a plugin runs, its events ({"barcodes": [{"rawValue":
// ...}]}) become detections. Owned by its screen; UI thread.
class CameraBarcodeSource final : public BarcodeSource {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CameraBarcodeSource)

public:
    explicit CameraBarcodeSource(const PluginRegistry* registry, QObject* parent = nullptr);
    ~CameraBarcodeSource() override;

    void start() override;
    void stop() override;
    void toggleTorch() override;

    static QString noCameraText() { return QStringLiteral("No camera on this computer"); }
    // A plugin event as a detection; codes without text keep an absent raw value.
    static BarcodeCapture captureFromEvent(const QVariant& event);

private:
    void send(const QString& method);

    MethodChannel* m_channel = nullptr;
    quint64 m_generation = 0; // a stop overtakes a start still being answered
};

} // namespace quillmere
