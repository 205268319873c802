#pragma once

#include "platform/barcode_capture.h"

#include <QObject>
#include <QString>

namespace quillmere {

// Where a scan screen's codes come from: a camera, or a test feeding detections. It reports
// every detection through `detected` until stopped; a source without a camera says so through
// `status` and a plain reason, and never detects. Owned by the screen that reads it; UI thread.
class BarcodeSource : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeSource)

public:
    enum class Status { idle, starting, running, unavailable };
    Q_ENUM(Status)

    explicit BarcodeSource(QObject* parent = nullptr) : QObject(parent) {}
    ~BarcodeSource() override = default;

    // Normal detection speed: a code held in view is reported again and again.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void toggleTorch() = 0;

    Status status() const { return m_status; }
    // Why there is no camera, for `unavailable`.
    const QString& unavailableReason() const { return m_reason; }

signals:
    void detected(const quillmere::BarcodeCapture& capture);
    void statusChanged(quillmere::BarcodeSource::Status status);

protected:
    void setStatus(Status status, QString reason = {});

private:
    Status m_status = Status::idle;
    QString m_reason;
};

} // namespace quillmere
