#pragma once

#include "platform/barcode_capture.h"
#include "platform/barcode_source.h"
#include "platform/file_picker_client.h"

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

// The camera layer of the scan screen: it starts its source, passes every detection on, and
// when the source has no camera shows its own display instead of a picture: "No camera on this
// computer" and "Open an image…", which reads the codes of a picked picture as one detection.
// A picture without a code, or a file that is none, is told in a toast. Owned by the scan
// screen, which it outlives never; GUI thread.
class BarcodeCameraView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeCameraView)

public:
    static inline const QStringList kPictureExtensions = {QStringLiteral("png"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("webp")};

    BarcodeCameraView(std::unique_ptr<BarcodeSource> source, FilePickerClient files, QWidget* parent = nullptr);
    ~BarcodeCameraView() override;

    BarcodeSource* source() const { return m_source.get(); }
    QWidget* noCameraPanel() const { return m_noCamera; }
    QLabel* noCameraLabel() const { return m_noCameraLabel; }
    QPushButton* openImageButton() const { return m_openImage; }

    // The "Open an image…" road for a path already chosen.
    void readPicture(const QString& path);

signals:
    void detected(const quillmere::BarcodeCapture& capture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showStatus();
    static QCoro::Task<> pickPicture(QPointer<BarcodeCameraView> self);
    static QCoro::Task<> decode(QPointer<BarcodeCameraView> self, QString path);

    std::unique_ptr<BarcodeSource> m_source;
    FilePickerClient m_files;
    bool m_reading = false;
    QWidget* m_noCamera = nullptr;
    QLabel* m_noCameraLabel = nullptr;
    QPushButton* m_openImage = nullptr;
};

} // namespace quillmere
